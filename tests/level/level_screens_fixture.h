#pragma once

// Shared by the tests of the level's start and end screens: the popup harness with the screens'
// sounds, and every static of a level run back at its start value before and after each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/java_bridge.h"
#include "core/node_rewarded_video.h"
#include "core/popup_fixture.h"
#include "eng/io/file_utils.h"
#include "eng/io/key_value_store.h"
#include "eng/scene/sprite_frame.h"
#include "events/boards/layer_dream_dash_win.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_mini_cup_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "home/item_quest_icon.h"
#include "home/scene_home.h"
#include "level/item_star_meter.h"
#include "level/layer_add_moves_video.h"
#include "level/layer_rate_us.h"
#include "level/layer_win.h"
#include "level/won_shots_record.h"
#include "merge/node_merge_ticket.h"

namespace leveltest {

inline void resetLevelRun() {
    qb::ItemStarMeter::score = 0;
    qb::ItemStarMeter::starsCount = 0;
    qb::BubbleBoardLayer::streakCoinsCount = 0;
    qb::BubbleBoardLayer::startTime = 0;
    qb::BubbleBoardLayer::hasPlayed = false;
    qb::WonShotsRecord::shotsLeft = 0;
    qb::LayerWin::continueCount = 0;
    qb::LayerRateUs::hasShow = false;
    qb::LayerAddMovesVideo::hasShowAdd3 = false;
    qb::LayerDreamDashWin::startCount = 0;
    qb::NodeRewardedVideo::resetState();
    qb::ItemQuestIcon::tempCount = 0;
    qb::NodeMagicPairTicket::count = 0;
    qb::NodeMiniCupTicket::count = 0;
    qb::NodeWishWheelTicket::count = 0;
    qb::NodeTreasureExpressTicket::count = 0;
    qb::NodeMergeTicket::count = 0;
    qb::SceneHome::fromType = qb::kEnterFromLaunch;
    qb::LevelConfig::starScores = {1000, 2000, 3000};
    qb::setTallScreen(false);
}

class LevelScreenTest : public qbtest::PopupTest {
  protected:
    LevelScreenTest() {
        resetLevelRun();
        const std::string sounds = harness_.dataDir() + "/sounds/family/";
        for (const char* name : {"itemtaped", "yk_mak_native", "yk_man_app", "yk_ber_nothing",
                                 "yk_sol_chemistry", "yk_ter_pocket"}) {
            std::ofstream(sounds + name + ".ogg") << "";
        }
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
    }
    ~LevelScreenTest() override { resetLevelRun(); }

    // Starts a timed event by writing its end time, as the event calendar does.
    static void startEvent(const char* endKey, int secondsLeft = 3600) {
        eng::KeyValueStore::getInstance()->setDoubleForKey(endKey, qb::getGameSeconds() + secondsLeft);
    }

    // The analytics events logged so far whose name starts with `prefix`, as "name params".
    std::vector<std::string> loggedEvents(const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& event : harness_.bridge().events()) {
            if (event.name.rfind(prefix, 0) == 0) found.push_back(event.name + " " + event.params);
        }
        return found;
    }
    int countMessages(int code) {
        int n = 0;
        for (int m : harness_.bridge().messages()) n += m == code;
        return n;
    }
};

}  // namespace leveltest
