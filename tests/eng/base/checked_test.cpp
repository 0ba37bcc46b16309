/*
 * Checks number conversions that must give a defined result for any double, and the same odd
 * inputs read as an int through Value, from text, from numbers and from a parsed plist. In C++,
 * converting NaN or an out-of-range double to int is undefined, so the tables fix the outcome.
 */
#include "eng/base/checked.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "eng/base/value.h"
#include "eng/io/plist.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CheckedTest, ClampsToTheRangeAndMapsNanToTheFallback) {
    struct Case {
        double v;
        int lo, hi, fallback;
        int expected;
    };
    // Fractions are cut towards zero, so -12.7 gives -12 and not -13. A number outside the range
    // takes the nearer bound, as 7 in 10 to 20 gives 10; the fallback, 15 there, is for NaN alone.
    const Case cases[] = {
        {12.7, 0, 100, 5, 12},
        {-12.7, -100, 100, 5, -12},
        {std::nan(""), 0, 100, 5, 5},
        {kInf, 0, 100, 5, 100},
        {-kInf, 0, 100, 5, 0},
        {1e30, INT_MIN, INT_MAX, 0, INT_MAX},
        {-1e30, INT_MIN, INT_MAX, 0, INT_MIN},
        {2147483647.5, INT_MIN, INT_MAX, 0, INT_MAX},
        {-2147483648.5, INT_MIN, INT_MAX, 0, INT_MIN},
        {7, 10, 20, 15, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(eng::checkedInt(c.v, c.lo, c.hi, c.fallback), c.expected);
    }
    // 1e300 is too large for a float, so the clamp has to come before the narrowing.
    EXPECT_FLOAT_EQ(eng::checkedFloat(1e300, -10, 10, 1), 10.0f);
    EXPECT_FLOAT_EQ(eng::checkedFloat(std::nan(""), -10, 10, 1), 1.0f);
    EXPECT_FLOAT_EQ(eng::checkedFloat(-0.25, -10, 10, 1), -0.25f);
}

TEST(CheckedTest, ValueAsIntOfTextThatIsNoNumberInRange) {
    struct Case {
        eng::Value v;
        int expected;
    };
    // Infinity and 1e30 go to the nearer int limit, but "1e400", too large even for a double,
    // counts as no number and gives 0.
    const Case cases[] = {
        {eng::Value("nan"), 0},         {eng::Value("-nan"), 0},       {eng::Value("inf"), INT_MAX},
        {eng::Value("-inf"), INT_MIN},  {eng::Value("1e30"), INT_MAX}, {eng::Value("12.7"), 12},
        {eng::Value(std::nan("")), 0},  {eng::Value(1e300), INT_MAX},  {eng::Value(-1e300), INT_MIN},
        {eng::Value(std::nanf("")), 0}, {eng::Value("1e400"), 0},      {eng::Value(" 25"), 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.asString());
        EXPECT_EQ(c.v.asInt(), c.expected);
    }

    // A plist that a fuzzer found: its one value is text that starts with "nan".
    std::ifstream in(std::string(QUIMBO_TEST_FIXTURES) + "/plist/asInt_nan.plist", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    eng::ValueMap dict = eng::plist::parseDictionary(text.str());
    // With an empty result the loop below would pass without checking a value.
    ASSERT_FALSE(dict.empty());
    for (const auto& [key, value] : dict) EXPECT_EQ(value.asInt(), 0) << key;
}

}  // namespace
