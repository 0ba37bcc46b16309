#include "eng/ui/text.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using eng::ui::Text;

// Fitting code reads the size straight after setting the string, so it must be current then.
TEST(TextTest, SizeIsCurrentRightAfterSetString) {
    qbtest::Harness harness;
    Text* text = Text::create("Hi", "since/DEFAULTall_west.ttf", 30);
    float shortWidth = text->getContentSize().width;
    float oneLine = text->getContentSize().height;
    EXPECT_GT(shortWidth, 0);
    text->setString("Hi there, a longer line");
    EXPECT_GT(text->getContentSize().width, shortWidth * 3);
    text->setString("two\nlines");
    EXPECT_NEAR(text->getContentSize().height, 2 * oneLine, 1.0f);
    text->setFontSize(60);
    EXPECT_NEAR(text->getContentSize().height, 4 * oneLine, 4.0f);
    text->setString("");
    EXPECT_EQ(text->getContentSize().width, 0);
}

}  // namespace
