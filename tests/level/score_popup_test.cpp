// The board's score pop-ups: combo sounds, the panel's place and its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board/score_label_style.h"
#include "core/localisation.h"
#include "eng/scene/label.h"
#include "eng/ui/text.h"
#include "level/node_score_popup.h"
#include "level/node_tolbo_sign.h"
#include "level_fixture.h"

namespace {

using qb::NodeScorePopup;

class ScorePopupTest : public qbtest::LevelTest {
  protected:
    ScorePopupTest() {
        provideSounds({"Combo1", "Combo2", "Combo3", "Combo4"});
        popup_ = NodeScorePopup::create();
        harness_.scene()->addChild(popup_);
    }
    // The two flags after the position choose bonus and praise, and the last one marks a
    // milestone; with all three false it is a plain combo.
    void combo(float x = 360) { popup_->showScore(120, 0.1f, eng::Vec2(x, 800), false, false, 2, false); }
    void bonus() { popup_->showScore(500, 0.1f, eng::Vec2(360, 800), true, false, 0, false); }
    static std::string text(eng::Node* node) { return static_cast<eng::ui::Text*>(node)->getString(); }

    NodeScorePopup* popup_ = nullptr;
};

TEST_F(ScorePopupTest, FiveCombosInARowPlayComboOneToFourThenOneAgain) {
    for (int i = 0; i < 5; ++i) {
        combo();
        // Longer than the 0.1 s delay plus the pop, so each sound is heard before the next combo
        // is scored.
        harness_.step(0.5);
    }
    // The fourth combo puts the counter back to 0, which is why the fifth starts again at Combo1.
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"Combo1", "Combo2", "Combo3", "Combo4", "Combo1"}));
}

TEST_F(ScorePopupTest, EachSoundPlaysAfterItsDelayEvenWhenTheNextComboComesFirst) {
    // Four combos scheduled at once: the fourth brings the counter back to 0 before any sound plays.
    for (int i = 0; i < 4; ++i) combo();
    EXPECT_TRUE(playedSounds().empty());
    harness_.step(0.5);
    // All four differ, so the sound is chosen when the combo is scored and not when its delay
    // ends, by which time the counter reads 0.
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"Combo1", "Combo2", "Combo3", "Combo4"}));
}

TEST_F(ScorePopupTest, ABonusPastTheFourthComboDoesNotSilenceLaterCombos) {
    // These take the counter to 3, one short of the wrap. A bonus also counts up but does not wrap
    // it, so the two bonuses can carry it to 5.
    for (int i = 0; i < 3; ++i) combo();
    bonus();  // counter 4, Combo4
    bonus();  // counter 5: nothing plays
    combo();  // counter 6: nothing plays, and the counter comes back round
    combo();
    harness_.step(0.5);
    // Bonus sounds come without the pop, so sooner; the set is what matters here.
    std::vector<std::string> played = playedSounds();
    std::sort(played.begin(), played.end());
    // Seven calls give five sounds: those at counter 5 and 6 are silent, and the last combo adds
    // the second Combo1.
    EXPECT_EQ(played, (std::vector<std::string>{"Combo1", "Combo1", "Combo2", "Combo3", "Combo4"}));
}

TEST_F(ScorePopupTest, AMilestoneComboPlaysNoSoundAndKeepsItsWord) {
    popup_->showScore(300, 0, eng::Vec2(360, 800), false, false, 5, true);
    harness_.step(0.5);
    EXPECT_TRUE(playedSounds().empty());
    // A milestone does not advance the cycle, so the next plain combo still starts at Combo1.
    EXPECT_EQ(popup_->getComboCounter(), 0);
    EXPECT_TRUE(popup_->getComboLabel()->isVisible());
    EXPECT_EQ(text(popup_->getComboLabel()), qb::getStringById(192));
}

TEST_F(ScorePopupTest, AMilestoneComboPlaysTheBoardsOverlayAfterItsDelay) {
    qb::LevelConfig::setCurrentLevel(1);
    qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::create();
    ASSERT_NE(board, nullptr);
    harness_.scene()->addChild(board);
    // The overlay becomes a child of the board and not of the popup, so the popup has to be given
    // its board first.
    popup_->setBoard(board);
    const std::string overlay = qb::getNameTableEntry(2134);
    popup_->showScore(300, 0.3f, eng::Vec2(360, 800), false, false, 5, true);
    // 0.2 s is short of the 0.3 s delay; the second step makes it 0.4 s.
    harness_.step(0.2);
    EXPECT_EQ(board->getChildByName(overlay), nullptr);
    harness_.step(0.2);
    EXPECT_NE(board->getChildByName(overlay), nullptr);
    // A combo that is no milestone, or a praise, plays none.
    harness_.step(2.0);
    popup_->showScore(300, 0, eng::Vec2(360, 800), false, false, 5, false);
    // The milestone flag is set here too, but praise outranks it.
    popup_->showScore(300, 0, eng::Vec2(360, 800), false, true, 5, true);
    harness_.step(0.2);
    EXPECT_EQ(board->getChildByName(overlay), nullptr);
    board->removeFromParent();
}

TEST_F(ScorePopupTest, TheComboPanelStaysOnTheScreen) {
    struct Case {
        float x, shownX;
    };
    // The panel's x is held between 50 and 670: 20 moves in to 50, 700 back to 670, and 360 is
    // left alone. Its y is 100 below the given 800.
    for (const Case& c : {Case{20, 50}, Case{360, 360}, Case{700, 670}}) {
        combo(c.x);
        EXPECT_FLOAT_EQ(popup_->getComboPanel()->getPositionX(), c.shownX) << c.x;
        EXPECT_FLOAT_EQ(popup_->getComboPanel()->getPositionY(), 700);
    }
}

TEST_F(ScorePopupTest, PanelsRiseAndFadeWithTheirNumber) {
    bonus();
    eng::Node* panel = popup_->getBonusPanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(text(popup_->getBonusNumber()), "500");
    EXPECT_EQ(text(popup_->getBonusLabel()), qb::getStringById(200));
    harness_.step(0.3);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    harness_.step(1.2);
    EXPECT_FALSE(panel->isVisible());
    // Hiding does not bring the panel back down: it stays 70 above its start at 700, while its
    // opacity is restored.
    EXPECT_FLOAT_EQ(panel->getPositionY(), 700 + 70);
    EXPECT_EQ(panel->getOpacity(), 255);  // ready for the next one
}

TEST_F(ScorePopupTest, PraiseShowsOneOfTheFourPraiseWords) {
    // Repeated, since any of the four words may come up on one call.
    for (int i = 0; i < 8; ++i) {
        popup_->showScore(100, 0, eng::Vec2(360, 800), false, true, 3, false);
        const std::string word = text(popup_->getComboLabel());
        EXPECT_TRUE(word == qb::getStringById(196) || word == qb::getStringById(197) ||
                    word == qb::getStringById(198) || word == qb::getStringById(199))
            << word;
        EXPECT_TRUE(popup_->getComboLabel()->isVisible());
    }
}

TEST_F(ScorePopupTest, TheMascotSignShowsOnceAtATime) {
    qb::NodeTolboSign* sign = qb::NodeTolboSign::create();
    harness_.scene()->addChild(sign);
    eng::Node* label = sign->getText();
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(text(label), qb::getStringById(50));
    sign->show();
    harness_.step(0.5);
    EXPECT_TRUE(label->isVisible());
    const float y = label->getPositionY();
    // A restart would put the label back at its starting height and fail the check that it has
    // risen further.
    sign->show();  // ignored while showing
    harness_.step(0.1);
    EXPECT_GT(label->getPositionY(), y);
    harness_.step(1.0);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FLOAT_EQ(label->getPositionY(), 670);
}

// The board's rising numbers: each has a dark outline, so numbers of neighbouring bubbles stay apart;
// one grown to its start size fits between two cells.
TEST_F(ScorePopupTest, ScoreNumbersAreOutlinedAndFitACell) {
    // The label has no parent, so this pointer is what keeps it alive through the test.
    eng::RefPtr<eng::Label> label(eng::Label::createWithBMFont(qb::kScoreLabelFont, "10"));
    qb::styleScoreLabel(label.get());
    // Changed after styling, so the outline checks below also cover a label whose text was
    // replaced.
    qb::setScoreLabelText(label.get(), "20");
    EXPECT_EQ(label->getString(), "20");
    EXPECT_FLOAT_EQ(label->getOutlineWidth(), qb::kScoreOutlineWidth);
    EXPECT_LT(label->getOutlineColor().r + label->getOutlineColor().g + label->getOutlineColor().b, 200)
        << "a dark rim";
    EXPECT_EQ(label->getChildrenCount(), 0u) << "the rim costs no nodes of its own";
    // A plain bubble's number starts at twice its size; two cells are 60 points apart.
    EXPECT_LT(label->getContentSize().width * 2 * qb::kScoreLabelScale, 60);
}

}  // namespace
