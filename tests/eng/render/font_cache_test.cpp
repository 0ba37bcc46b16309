/*
 * Drives the process-wide FontCache from map text to open font handles and script runs. A case
 * builds a Harness, loads a small map from a string, resolves names to a path, index and size, and
 * then opens faces at a pixel size. Because the cache is a singleton, a map loaded by one case
 * would still be there for the next, so cases that load one end with reset(). Warning totals carry
 * over too, which is why they are compared with a count taken earlier in the same case. The faces
 * are system files, so the results depend on the installed fonts.
 */
#include "eng/render/font_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/scene/label.h"
#include "harness.h"

namespace {

using eng::FontCache;
using eng::FontFace;

constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// A .ttc file holds several faces, so the path alone does not pick one; the map's index does.
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

TEST(FontCacheTest, ReadsTheMapWithIndexAndSizeAndReportsBadLines) {
    qbtest::Harness harness;
    FontCache* fonts = FontCache::getInstance();
    const std::string map = std::string("# comment\n") + "a.ttf " + kDejaVuBold + "\n" + "cjk.ttf " + kCjk +
                            " 2\n" + "digits.fnt " + kDejaVuBold + " 0 size=40\n" + "broken.ttf\n" +
                            "worse.ttf " + kDejaVuBold + " x\n";
    // The result counts rejected lines: "broken.ttf" has no path and "worse.ttf" has "x" for an
    // index. The "#" line is not counted, and "a.ttf" is accepted without an index.
    EXPECT_EQ(fonts->loadMap(map), 2);
    FontFace cjk = fonts->resolve("cjk.ttf");
    EXPECT_EQ(cjk.path, kCjk);
    EXPECT_EQ(cjk.index, 2);
    EXPECT_EQ(fonts->resolve("digits.fnt").size, 40);
    // The collection's third face is the simplified-Chinese one.
    TTF_Font* f = fonts->getFont(cjk, 20);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(f)).find("SC"), std::string::npos);
    fonts->reset();
}

TEST(FontCacheTest, QuotedPathsAndRunsOfTheFallbackFaceForWhatAFaceLacks) {
    qbtest::Harness harness;
    FontCache* fonts = FontCache::getInstance();
    const std::string javanese = "/usr/share/fonts/truetype/noto/NotoSansJavanese-Bold.ttf";
    // Quotes keep "spaced name.ttf" in one piece, where a bare space would end the name. Zero
    // means that no line was rejected.
    EXPECT_EQ(fonts->loadMap(std::string("* ") + kDejaVuBold + "\n\"spaced name.ttf\" \"" + kDejaVuBold +
                             "\" 0\njv.ttf " + javanese + "\n"),
              0);
    EXPECT_EQ(fonts->resolve("spaced name.ttf").path, kDejaVuBold);

    // The Javanese face has no digits: they are drawn with the "*" face, the spaces stay where they are.
    TTF_Font* jv = fonts->getFont(fonts->resolve("jv.ttf"), 24);
    ASSERT_NE(jv, nullptr);
    const std::vector<eng::TextRun> runs = fonts->textRuns(jv, 24, "ꦧꦱ 12 ꦗꦮ");
    // Has to stop the case on failure, since runs[0] to runs[2] are indexed below.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, jv);
    EXPECT_EQ(runs[0].text, "ꦧꦱ ");
    EXPECT_STREQ(runs[0].script, "Java");
    EXPECT_NE(runs[1].font, jv);
    // A space stays with the run before it, so the digits' run ends in one and the third run
    // starts directly with a letter.
    EXPECT_EQ(runs[1].text, "12 ");
    EXPECT_STREQ(runs[1].script, "Zyyy");
    EXPECT_EQ(runs[2].text, "ꦗꦮ");
    EXPECT_EQ(fonts->textRuns(jv, 24, "").size(), 0u);

    // A face that has everything keeps the text whole.
    TTF_Font* west = fonts->getFont(fonts->resolve("spaced name.ttf"), 24);
    EXPECT_EQ(fonts->textRuns(west, 24, "Level 12").size(), 1u);

    // Leading digits and spaces belong to no script, so the first letter decides. Only text
    // without any letters gives "Zyyy", as in the last of these checks.
    EXPECT_STREQ(FontCache::scriptOf("12 Привет"), "Cyrl");
    EXPECT_STREQ(FontCache::scriptOf("ကြိုဆို"), "Mymr");
    EXPECT_STREQ(FontCache::scriptOf("ཕྱིར་ཐོན།"), "Tibt");
    EXPECT_STREQ(FontCache::scriptOf("12 / 30!"), "Zyyy");
    fonts->reset();
}

TEST(FontCacheTest, MissingNamesAndFilesFallBackToDejaVuWithOneWarningEach) {
    qbtest::Harness harness;
    FontCache* fonts = FontCache::getInstance();
    fonts->loadMap(std::string("gone.ttf /nonexistent/font.ttf 0 size=22\n"));
    // Taken after loadMap, so that a warning raised by loading would not count towards the two
    // expected below.
    const int before = fonts->getWarningCount();
    for (int i = 0; i < 3; ++i) {
        FontFace unlisted = fonts->resolve("since/NoSuchFont.ttf");
        EXPECT_EQ(unlisted.path, FontCache::kFallbackPath);
        FontFace gone = fonts->resolve("gone.ttf");
        EXPECT_EQ(gone.path, FontCache::kFallbackPath);
        EXPECT_EQ(gone.size, 22);  // a bitmap font keeps its size on the fallback face
    }
    // Six failed lookups, two names three times each, add just two warnings: one per name.
    EXPECT_EQ(fonts->getWarningCount(), before + 2);
    fonts->reset();
}

TEST(FontCacheTest, TheDefaultFaceIsAskedForByNameWithoutAWarning) {
    qbtest::Harness harness;
    FontCache* fonts = FontCache::getInstance();
    // "*" is the map's own default face, whatever file that is; labels (the skeleton's name) use it.
    fonts->loadMap(std::string("* ") + kDejaVuBold + "\n");
    const int before = fonts->getWarningCount();
    // The empty name must reach the same face as "*".
    for (const char* name : {"*", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fonts->resolve(name).path, kDejaVuBold);
    }
    eng::Label* label = eng::Label::createWithTTF("idle", "*", 18);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFacePath(), kDejaVuBold);
    EXPECT_GT(label->getTextSize().width, 0);
    EXPECT_EQ(fonts->getWarningCount(), before);
    fonts->reset();
}

TEST(FontCacheTest, OpenFacesAreSharedByFileIndexAndSize) {
    qbtest::Harness harness;
    FontCache* fonts = FontCache::getInstance();
    FontFace face{kDejaVuBold, 0, 0};
    TTF_Font* a = fonts->getFont(face, 24);
    ASSERT_NE(a, nullptr);
    // Compares handles, not contents: the same file, index and size must return the very same
    // TTF_Font, while size 25 needs another one.
    EXPECT_EQ(fonts->getFont(face, 24), a);
    EXPECT_NE(fonts->getFont(face, 25), a);
    // A size of zero yields null, not a face at some default size.
    EXPECT_EQ(fonts->getFont(face, 0), nullptr);
}

TEST(FontCacheTest, TheShippedMapNamesInstalledFacesForEveryLanguageFont) {
    qbtest::Harness harness;
    FontCache* fonts = FontCache::getInstance();
    // Drops whatever map an earlier case left behind, so the names below are looked up in the
    // cache's own map.
    fonts->reset();
    const int before = fonts->getWarningCount();
    for (const char* name :
         {"since/DEFAULTall_west.ttf", "since/DEFAULT4.ttf", "since/DEFAULT5.ttf", "since/DEFAULT7.ttf",
          "since/DEFAULT8.ttf", "since/DEFAULT9.ttf", "since/DEFAULT11.ttf", "since/DEFAULT15.ttf",
          "since/DEFAULT16.ttf", "since/DEFAULT18.ttf", "since/DEFAULT28.ttf", "since/DEFAULT29.ttf",
          "jacket/hand_her.fnt", "sig_path.png"}) {
        SCOPED_TRACE(name);
        FontFace face = fonts->resolve(name);
        // An unlisted name or a missing file would resolve to the fallback path, so this catches
        // both.
        EXPECT_NE(face.path, FontCache::kFallbackPath);
        EXPECT_NE(fonts->getFont(face, 20), nullptr);
    }
    EXPECT_EQ(fonts->getWarningCount(), before);
}

}  // namespace
