// The daily quest's count from the board: each popped plain bubble is offered to the quest, and a turn
// whose counted pops all came from its drop shows them in the quest pop-up.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/quest_hook.h"
#include "resolve_fixture.h"

namespace {

using boardtest::ResolveTest;

class QuestCountTest : public ResolveTest {
  protected:
    // A quest of `colour` that counts every pop of it, as the home's quest does while it runs.
    void runQuest(int colour) {
        previous_ = qb::registerQuestHook({[colour] { return colour; },
                                           [this, colour](int popped, int n) {
                                               offered.push_back(popped);
                                               if (popped != colour) return false;
                                               counted += n;
                                               return true;
                                           }});
    }
    void TearDown() override { qb::registerQuestHook(std::move(previous_)); }

    // Whether the quest pop-up shows at some frame within the next seconds.
    bool popupShows(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            harness.step(1.0 / 60);
            if (board_->getChildByName("QuestPopup")) return true;
        }
        return false;
    }

    std::vector<int> offered;
    int counted = 0;
    qb::BubbleBoardLayer* board_ = nullptr;

  private:
    qb::QuestHook previous_;
};

// The hanging level clears three of colour 2 and drops the one of colour 3 that hung from them.
TEST_F(QuestCountTest, APopOfTheQuestColourCountsAndADropOnlyTurnShowsThePopup) {
    struct Case {
        int questColour;
        int counted;
        bool popup;
    };
    // Quest colour 3: only the dropped bubble counts, and it is the whole count: the pop-up shows.
    // Quest colour 2: the cleared group counts, nothing of it dropped: no pop-up.
    for (const Case& c : {Case{3, 1, true}, Case{2, 3, false}}) {
        SCOPED_TRACE(c.questColour);
        offered.clear();
        counted = 0;
        runQuest(c.questColour);
        board_ = start(boardtest::hangingLevel());
        land(board_, 0, 6);
        EXPECT_EQ(popupShows(6.0), c.popup);
        EXPECT_EQ(counted, c.counted);
        // The three of the group and the dropped one were each offered once.
        EXPECT_EQ(offered.size(), 4u);
        board_->removeFromParent();
    }
}

TEST_F(QuestCountTest, WithoutAQuestNothingCountsAndNoPopupShows) {
    runQuest(0);
    board_ = start(boardtest::hangingLevel());
    land(board_, 0, 6);
    EXPECT_FALSE(popupShows(6.0));
    EXPECT_EQ(counted, 0);
}

}  // namespace
