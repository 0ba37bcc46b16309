/*
 * Checks how an image name becomes a drawing. A pattern matches the name and captures parts of it,
 * the first matching rule turns them into a recipe, the sprite sheet's own style and parameters
 * override that, and the recipe is drawn at a given size. Small tables pin down matching and
 * overriding, the shipped rules and sheets are searched for unknown names, and extreme patterns,
 * counts and sizes must still finish. The rules live in one shared instance, so tests that load
 * their own reset it afterwards.
 */
#include "eng/render/art_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "eng/io/file_utils.h"
#include "eng/render/procedural_art.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace {

using eng::ArtRecipe;
using eng::ArtRules;
using eng::ProceduralArt;

TEST(ArtRulesTest, PatternsMatchAndCapture) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
        std::map<std::string, std::string> captures;
    };
    // A pattern must cover the whole name. ? takes one character, * a run that may be empty or
    // contain a slash, and {x} at least one character stored under that name, which is why
    // ani_{frame}.png refuses ani_.png.
    const Case cases[] = {
        {"star.png", "star.png", true, {}},
        {"star.png", "star.png.bak", false, {}},
        {"*panel*", "ui/big_panel_2.png", true, {}},
        {"no?.jpg", "no7.jpg", true, {}},
        {"no?.jpg", "no17.jpg", false, {}},
        {"sin_proje_noisy{kind}_{suit}.png",
         "sin_proje_noisy70_16.png",
         true,
         {{"kind", "70"}, {"suit", "16"}}},
        {"sin_proje_noisy{kind}_{suit}.png", "sin_proje_noisy7.png", false, {}},
        {"ani_{frame}.png", "ani_.png", false, {}},
        {"DEFAULT/no{n}.jpg", "DEFAULT/no12.jpg", true, {{"n", "12"}}},
        {"{a}x{b}", "12x34", true, {{"a", "12"}, {"b", "34"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
        std::map<std::string, std::string> caps;
        EXPECT_EQ(ArtRules::match(c.pattern, c.name, &caps), c.matches);
        if (c.matches) {
            EXPECT_EQ(caps, c.captures);
        }
    }
}

TEST(ArtRulesTest, FirstRuleWinsAndTheSheetHasTheLastWord) {
    qbtest::Harness harness;
    ArtRules* rules = ArtRules::getInstance();
    std::string error;
    // The second rule never gets its turn: the first also fits bubble9_0.png, with kind 9 and suit
    // 0, and stands before it.
    ASSERT_TRUE(rules->load(R"({"rules": [
        {"match": "bubble{kind}_{suit}.png", "style": "bubble", "color": "{kind}", "suit": "{suit}"},
        {"match": "bubble9_0.png", "style": "icon", "glyph": "star"},
        {"match": "*", "style": "panel"}]})",
                            &error))
        << error;

    // The name yields kind 3 and suit 5, which replace the placeholders in the rule's parameters.
    ArtRecipe r = rules->recipeFor("bubble3_5.png");
    EXPECT_EQ(r.style, "bubble");
    EXPECT_EQ(r.param("color"), "3");
    EXPECT_EQ(r.param("suit"), "5");
    EXPECT_EQ(rules->recipeFor("bubble9_0.png").style, "bubble");  // the earlier pattern claims it
    EXPECT_EQ(rules->recipeFor("anything.png").style, "panel");
    // The sheet's colour overrides; its own style replaces the rule's drawing.
    EXPECT_EQ(rules->recipeFor("bubble3_5.png", "", {{"color", "#ff0000"}}).param("color"), "#ff0000");
    // A style from the sheet drops the rule's parameters too, so color 3 is gone while the sheet's
    // width stays.
    ArtRecipe own = rules->recipeFor("bubble3_5.png", "ring", {{"width", "3"}});
    EXPECT_EQ(own.style, "ring");
    EXPECT_EQ(own.param("color"), "");
    EXPECT_EQ(own.param("width"), "3");

    // With no rule to match, the style falls back to tile.
    ASSERT_TRUE(rules->load(R"({"rules": []})"));
    EXPECT_EQ(rules->recipeFor("unstyled.png").style, "tile");
    EXPECT_FALSE(rules->load("not json", &error));
    EXPECT_FALSE(error.empty());
    // Drops the rules loaded here, as later tests use the same instance.
    rules->reset();
}

TEST(ArtRulesTest, EveryShippedRuleNamesAKnownDrawingGlyphAndColour) {
    qbtest::Harness harness;
    const std::string text = eng::FileUtils::getInstance()->getDataFromFile("art_styles.json");
    ASSERT_FALSE(text.empty()) << "art_styles.json is missing from the built assets";
    const nlohmann::json doc = nlohmann::json::parse(text);
    // The fallback that parseColor gives back for text that is no colour. No 8-bit channel equals
    // these fractions, 0.123 x 255 being 31.365, so a real hex colour can't be mistaken for it.
    const eng::Rgba sentinel(0.123f, 0.456f, 0.789f, 0.5f);
    for (const auto& rule : doc["rules"]) {
        const std::string match = rule["match"].get<std::string>();
        SCOPED_TRACE(match);
        EXPECT_TRUE(ProceduralArt::hasStyle(rule["style"].get<std::string>()));
        for (auto it = rule.begin(); it != rule.end(); ++it) {
            // Asking a number for a std::string would throw, so other types are skipped first.
            if (!it.value().is_string()) continue;
            const std::string v = it.value().get<std::string>();
            if (v.find('{') != std::string::npos) continue;  // filled from the name when it matches
            if (it.key() == "mark" || it.key() == "glyph") {
                EXPECT_TRUE(ProceduralArt::hasGlyph(v)) << v;
            }
            if (it.key() == "color" || it.key() == "markColor" || it.key() == "glyphColor" ||
                it.key() == "bg" || it.key() == "border" || it.key() == "top" || it.key() == "bottom" ||
                it.key() == "ground" || it.key() == "disc" || it.key() == "cross") {
                const eng::Rgba c = ProceduralArt::parseColor(v, sentinel);
                EXPECT_FALSE(c.r == sentinel.r && c.g == sentinel.g && c.b == sentinel.b)
                    << it.key() << "=" << v;
            }
        }
    }
}

TEST(ArtRulesTest, EveryFrameOfTheShippedSheetsHasADrawing) {
    qbtest::Harness harness;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // Counted so that the test can't pass on sheets that hold hardly any frames.
    size_t frames = 0;
    for (const char* sheet : {"tlf_by_underflow.plist", "tlf_ice_cli.plist"}) {
        SCOPED_TRACE(sheet);
        const eng::ValueMap root = eng::FileUtils::getInstance()->getValueMapFromFile(sheet);
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
        auto it = root.find("frames");
        ASSERT_NE(it, root.end());
        for (const auto& [name, entry] : it->second.asValueMap()) {
            SCOPED_TRACE(name);
            ++frames;
            const eng::SpriteFrame* f = cache->getSpriteFrameByName(name);
            ASSERT_NE(f, nullptr);
            std::map<std::string, std::string> params;
            for (const auto& [k, v] : f->getParams()) params[k] = v.asString();
            // Nothing is loaded in this test, so the instance's default rules answer, with the
            // frame's own style and parameters as overrides.
            const ArtRecipe r = ArtRules::getInstance()->recipeFor(name, f->getStyle(), params);
            // A name that no rule matches gets tile, so this catches frames without a drawing of
            // their own.
            EXPECT_NE(r.style, "tile");
            EXPECT_TRUE(ProceduralArt::hasStyle(r.style)) << r.style;
        }
    }
    EXPECT_GT(frames, 100u);
}

TEST(ArtRulesTest, EveryDrawingCopesWithTinyAndOddSizes) {
    // Even a name such as nonsense has to yield an image of the requested size.
    const char* styles[] = {"bubble", "glass",      "half",  "cover", "cannon", "panel",   "button",
                            "bar",    "background", "flag",  "disc",  "ring",   "arrow",   "shard",
                            "tile",   "icon",       "token", "burst", "empty",  "nonsense"};
    for (const char* style : styles) {
        // At 1x1 or 3x2 a margin or radius can shrink to nothing, and 200x17 is far from square.
        for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{62, 62}, std::pair{200, 17}}) {
            SCOPED_TRACE(std::string(style) + " " + std::to_string(w) + "x" + std::to_string(h));
            ArtRecipe r;
            r.style = style;
            // Each style gets the same parameters, whether it uses them or not, and a color that
            // does not parse.
            r.params = {
                {"mark", "star"}, {"glyph", "heart"}, {"text", "+2"}, {"frame", "3"}, {"color", "junk"}};
            const eng::ArtImage img = ProceduralArt::draw(r, w, h);
            EXPECT_EQ(img.width, w);
            EXPECT_EQ(img.height, h);
            EXPECT_EQ(img.pixels.size(), static_cast<size_t>(w * h));
        }
    }
}

std::string fixtureText(const std::string& file) {
    // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string,
    // not an error.
    std::ifstream in(std::string(QUIMBO_TEST_FIXTURES) + "/" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Patterns no rule needs but a broken file may hold: matching stays quick and shallow.
TEST(ArtRulesTest, PathologicalPatternsMatchInBoundedTime) {
    // One level of recursion per star could exhaust the stack at this length.
    const std::string stars(200000, '*');
    EXPECT_TRUE(ArtRules::match(stars, "ui/big_panel_2.png", nullptr));
    EXPECT_TRUE(ArtRules::match(stars, "", nullptr));
    const std::string name(60, 'a');
    // Plain backtracking would try each way to share 60 letters among 25 stars before giving up,
    // more than 10^21 of them.
    EXPECT_FALSE(ArtRules::match(std::string(25, '*') + "!", name, nullptr));
    EXPECT_FALSE(ArtRules::match(std::string(30, '?') + std::string(30, '*') + "!", name, nullptr));
    EXPECT_TRUE(ArtRules::match("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", name, nullptr));
    std::string braces;
    for (int i = 0; i < 30; ++i) braces += "{k" + std::to_string(i) + "}";
    EXPECT_FALSE(ArtRules::match(braces + "!", name, nullptr));
    std::map<std::string, std::string> caps;
    EXPECT_TRUE(ArtRules::match("{a}*{b}", "ab12", &caps));
    // The first capture is greedy: a takes ab1, the star nothing, and b the one character it must
    // have.
    EXPECT_EQ(caps, (std::map<std::string, std::string>{{"a", "ab1"}, {"b", "2"}}));
    // An unclosed { does not match itself as plain text, while the lone } in the last pattern
    // does.
    EXPECT_FALSE(ArtRules::match("a{b", "a{b", nullptr));
    // The text before and after the star may not overlap, so a name needs at least four characters
    // here.
    EXPECT_FALSE(ArtRules::match("ab*ba", "aba", nullptr));
    EXPECT_TRUE(ArtRules::match("ab*ba", "abba", nullptr));
    EXPECT_TRUE(ArtRules::match("x}", "x}", nullptr));

    qbtest::Harness harness;
    ArtRules* rules = ArtRules::getInstance();
    ASSERT_TRUE(rules->load(fixtureText("art/art_styles_backtracking.json")));
    EXPECT_EQ(rules->recipeFor("sin_proje_noisy131_1.png").style, "bubble");
    EXPECT_EQ(rules->recipeFor("a_name_of_many_letters_with_no_bang_at_all.png").style, "tile");
    rules->reset();
}

// Counts from a rule are clamped where they are read: a background asking for two billion
// circles, or 1e30 of them, draws with a bounded number.
TEST(ArtRulesTest, HugeCountsDrawInBoundedTime) {
    qbtest::Harness harness;
    ArtRules* rules = ArtRules::getInstance();
    ASSERT_TRUE(rules->load(fixtureText("art/art_styles_bokeh_huge.json")));
    const ArtRecipe fromFile = rules->recipeFor("DEFAULT/no3.jpg");
    // The recipe is a copy, so it stays usable after the reset.
    rules->reset();
    EXPECT_EQ(fromFile.style, "background");
    // 2000000000 still fits an int, 1e30 does not, and nan compares false with any bound.
    // Converting the last two to int is undefined, so they must be settled before that.
    for (const char* bokeh : {"2000000000", "1e30", "-1e30", "nan"}) {
        SCOPED_TRACE(bokeh);
        ArtRecipe r = fromFile;
        r.params["bokeh"] = bokeh;
        EXPECT_GE(r.count("bokeh", 14, 0, 256), 0);
        EXPECT_LE(r.count("bokeh", 14, 0, 256), 256);
        const eng::ArtImage img = ProceduralArt::draw(r, 72, 128);
        EXPECT_EQ(img.pixels.size(), static_cast<size_t>(72 * 128));
    }
    ArtRecipe r;
    r.params = {{"n", "1e30"}, {"x", "nan"}, {"big", "1e300"}, {"w", "12.5"}};
    // The numbers passed are the fallback, the lowest and the highest value: 1e30 is cut to 100,
    // nan gives the fallback 3, and 12.5 loses its fraction.
    EXPECT_EQ(r.count("n", 3, 0, 100), 100);
    EXPECT_EQ(r.count("x", 3, 0, 100), 3);
    EXPECT_EQ(r.count("w", 3, 0, 100), 12);
    // 1e300 is beyond the range of a float, so number has a ceiling as well.
    EXPECT_LE(r.number("big", 1), 8192.0f);
    EXPECT_FLOAT_EQ(r.number("w", 1), 12.5f);
}

}  // namespace
