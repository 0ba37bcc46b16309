/*
 * Checks the plist reader and writer on strings in memory, without touching files. One test parses
 * a document holding each supported element, one feeds in malformed documents and looks at the
 * error text, and one writes values and reads them back. Failure is reported in two ways at once,
 * a null Value or an empty map plus a message in the caller's string, so the tests look at both.
 */
#include "eng/io/plist.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;
using ::testing::HasSubstr;

namespace {

// Strings keep their spaces while integers are trimmed, so "  " stays as it is and " -42 " becomes
// -42. Dates and data have no kind of their own and come back as strings.
TEST(PlistTest, ReadsEveryValueKind) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "ignored.dtd">
<plist version="1.0">
<dict>
    <!-- comments are ignored -->
    <key>remainCount</key><string>25</string>
    <key>bubbleOrder1</key><string>1, 2,,3</string>
    <key>spaces</key><string>  </string>
    <key>escaped</key><string>a &amp; b &lt;c&gt; &#233;</string>
    <key>cdata</key><string><![CDATA[<raw> & text]]></string>
    <key>empty</key><string/>
    <key>count</key><integer> -42 </integer>
    <key>big</key><integer>4000000000</integer>
    <key>speed</key><real>0.125</real>
    <key>exp</key><real>-1.5e3</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2026-06-15T12:00:00Z</date>
    <key>blob</key><data>
        AAEC
        AwQ=
    </data>
    <key>list</key>
    <array>
        <integer>1</integer>
        <dict><key>x</key><real>2</real></dict>
        <array/>
    </array>
    <key>nothing</key><dict>
    </dict>
</dict>
</plist>)";
    // Starts with old text to prove that a successful parse clears the caller's string, so that an
    // empty error can be taken as success.
    std::string error = "stale";
    const ValueMap m = eng::plist::parseDictionary(xml, &error);
    EXPECT_EQ(error, "");
    // Counts the keys of the outer dictionary; the "x" inside the list belongs to a nested one.
    ASSERT_EQ(m.size(), 16u);

    auto at = [&](const char* key) -> const Value& { return m.at(key); };
    EXPECT_EQ(at("remainCount"), Value("25"));
    EXPECT_EQ(at("bubbleOrder1"), Value("1, 2,,3"));
    EXPECT_EQ(at("spaces"), Value("  "));
    // Character reference 233 is U+00E9, which takes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(at("escaped"), Value("a & b <c> \xC3\xA9"));
    EXPECT_EQ(at("cdata"), Value("<raw> & text"));
    EXPECT_EQ(at("empty"), Value(""));
    EXPECT_EQ(at("count"), Value(-42));
    // 4000000000 is above the int limit of 2147483647 but exact in a double.
    EXPECT_EQ(at("big").getType(), Value::Type::DOUBLE);  // too big for int, kept rather than wrapped
    EXPECT_EQ(at("big").asDouble(), 4000000000.0);
    EXPECT_EQ(at("speed"), Value(0.125));
    EXPECT_EQ(at("exp"), Value(-1500.0));
    EXPECT_EQ(at("on"), Value(true));
    EXPECT_EQ(at("off"), Value(false));
    EXPECT_EQ(at("when"), Value("2026-06-15T12:00:00Z"));
    // The base64 text is kept undecoded, with the line breaks and indentation between its two
    // parts removed.
    EXPECT_EQ(at("blob"), Value("AAECAwQ="));
    ValueMap inner;
    inner["x"] = Value(2.0);
    EXPECT_EQ(at("list"), Value(ValueVector{Value(1), Value(inner), Value(ValueVector{})}));
    EXPECT_EQ(at("nothing"), Value(ValueMap{}));

    // A bare value without the <plist> wrapper is accepted too.
    EXPECT_EQ(eng::plist::parse("<array><true/></array>"), Value(ValueVector{Value(true)}));
}

// Runs each document through both entry points, since parseDictionary() must pass on the parser's
// message and not replace it with one of its own.
TEST(PlistTest, MalformedInputGivesAClearErrorAndAnEmptyResult) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"", "empty input"},
        {"not xml at all", "malformed XML"},
        {"<plist><dict><key>a</key><string>x</dict></plist>", "malformed XML"},
        {"<plist><dict><key>a</key></dict></plist>", "key \"a\" has no value"},
        {"<plist><dict><key>a</key><key>b</key><true/></dict></plist>", "key \"a\" has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "expected <key> in <dict>, found <string>"},
        {"<plist><dict>loose<key>a</key><true/></dict></plist>", "unexpected text inside <dict>"},
        {"<plist><array><foo/></array></plist>", "unknown element <foo>"},
        {"<plist><integer>12x</integer></plist>", "\"12x\" is not an integer"},
        {"<plist><integer></integer></plist>", "is not an integer"},
        {"<plist><integer>99999999999999999999</integer></plist>", "out of range"},
        {"<plist><real>fast</real></plist>", "\"fast\" is not a number"},
        {"<plist><string>a<b/></string></plist>", "<string> cannot hold <b>"},
        {"<plist/>", "holds no value"},
        {"<plist><true/><false/></plist>", "more than one value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string error;
        EXPECT_TRUE(eng::plist::parse(c.xml, &error).isNull());
        EXPECT_THAT(error, HasSubstr(c.message));
        // Without this the message left by parse() could satisfy the next check.
        error.clear();
        EXPECT_TRUE(eng::plist::parseDictionary(c.xml, &error).empty());
        EXPECT_THAT(error, HasSubstr(c.message));
    }

    // Errors point at the line so a hand-edited file can be fixed.
    std::string error;
    // The bad <integer> is on the fourth line, after <plist>, <dict> and <key>.
    eng::plist::parse("<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>\n</plist>", &error);
    EXPECT_THAT(error, HasSubstr("line 4:"));

    // A well-formed plist whose top is not a dictionary is not a dictionary file.
    EXPECT_TRUE(eng::plist::parseDictionary("<plist><array/></plist>", &error).empty());
    EXPECT_THAT(error, HasSubstr("not a dictionary"));

    // Hostile nesting is refused, not recursed into.
    std::string deep;
    // With 100000 levels, a parser that recursed once per level could exhaust the stack, so the
    // depth limit has to act first. The tags are balanced, which leaves depth as the only fault.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    EXPECT_TRUE(eng::plist::parse(deep, &error).isNull());
    EXPECT_THAT(error, HasSubstr("nested too deeply"));
}

TEST(PlistTest, WrittenFilesReadBackToTheSameValues) {
    ValueMap settings;
    settings["remainCount"] = Value("25");
    settings["markup"] = Value("<a> & \"b\" 'c'");
    // A raw carriage return is read back as a line feed by XML parsers, and XML 1.0 does not allow
    // byte 0x07 at all, so these survive only if the writer gives them special treatment.
    settings["controls"] = Value("cr\r lf\n tab\t bell\x07");
    settings["unicode"] = Value("\xE4\xB8\xAD\xE6\x96\x87");
    settings["n"] = Value(-7);
    // The sum is 0.30000000000000004 as a double. Written with fewer than 17 significant digits it
    // would read back as a different number.
    settings["precise"] = Value(0.1 + 0.2);
    settings["flag"] = Value(false);
    ValueMap nested;
    nested["deep"] = Value(ValueVector{Value(1), Value(true), Value(ValueMap{}), Value(ValueVector{})});
    settings["nested"] = Value(nested);
    const Value original(settings);

    const std::string xml = eng::plist::write(original);
    std::string error;
    EXPECT_EQ(eng::plist::parse(xml, &error), original);
    EXPECT_EQ(error, "");
    // Keys come out sorted, so writing the same settings twice gives the same file.
    EXPECT_LT(xml.find("<key>controls</key>"), xml.find("<key>flag</key>"));
    // Reading and writing again must give identical text, not just equal values, so rewriting an
    // unchanged file leaves it unchanged.
    EXPECT_EQ(eng::plist::write(eng::plist::parse(xml)), xml);

    // A float is written exactly enough to read back as the same float.
    const Value f(0.1f);
    // Compared through asFloat(), so the number must match but the Value need not keep its float
    // kind.
    EXPECT_EQ(eng::plist::parse(eng::plist::write(f)).asFloat(), 0.1f);
}

}  // namespace
