#pragma once

// Shared by the board tests: a level record that a test fills, a settings file it writes, a listener
// that records the board's reports, and a board built from all three in a running scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/board_hud_listener.h"
#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/common_helpers.h"
#include "eng/io/file_utils.h"
#include "eng/runtime/director.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "formats/level_table.h"
#include "harness.h"

namespace boardtest {

// The game's two sprite sheets, as start-up loads them.
inline void loadSheets() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_by_underflow.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
}

// Every report of the board, by name, in order; touches are allowed unless a test says otherwise.
class RecordingListener : public qb::BoardHudListener {
  public:
    std::vector<std::string> calls;
    std::vector<int> shots;
    std::vector<int> points;
    bool allowTouch = true;

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name;
        return n;
    }

    void bubbleLayerNotifyUpdateRescuedCount(int) override { calls.push_back("rescued"); }
    void bubbleLayerNotifyCollectTool(qb::BubbleType, eng::Vec2, float) override {
        calls.push_back("collectTool");
    }
    void bubbleLayerNotifySwapBubble() override { calls.push_back("swap"); }
    void bubbleLayerNotifyShowReadyGo() override { calls.push_back("readyGo"); }
    void bubbleLayerNotifyShowComboPanel(int, float, eng::Vec2, bool, bool, int, bool) override {
        calls.push_back("combo");
    }
    void bubbleLayerSetToolInUse(bool) override { calls.push_back("toolInUse"); }
    void bubbleLayerNotifyUpdateToolState() override { calls.push_back("toolState"); }
    bool bubbleLayerCheckTouch() override {
        calls.push_back("checkTouch");
        return allowTouch;
    }
    void bubbleLayerNotifyUpdateColourMeter(qb::BubbleType, bool) override { calls.push_back("colourMeter"); }
    void bubbleLayerNotifyShowToolAnimation() override { calls.push_back("toolAnimation"); }
    void bubbleLayerNotifyShowGuide() override { calls.push_back("guide"); }
    void bubbleLayerNotifyShowWinLayer() override { calls.push_back("winLayer"); }
    void bubbleLayerSetMascotHappy(bool) override { calls.push_back("mascotHappy"); }
    void bubbleLayerNotifyShowGameOver(qb::GameOverType) override { calls.push_back("gameOver"); }
    void bubbleLayerNotifyUpdateRotationState() override { calls.push_back("rotation"); }
    void bubbleLayerNotifyUpdateToolTrip() override { calls.push_back("toolTrip"); }
    void bubbleLayerNotifyUpdateRemainingBubble(int n, bool) override {
        calls.push_back("shots");
        shots.push_back(n);
    }
    void bubbleLayerNotifyUpdateScore(int p, bool) override {
        calls.push_back("score");
        points.push_back(p);
    }
    void bubbleLayerNotifyShowTargetFly(eng::Vec2, eng::Vec2, float) override {
        calls.push_back("targetFly");
    }
    void bubbleLayerNotifyMoveToColourMeter(qb::BubbleType, eng::Vec2) override {
        calls.push_back("moveToMeter");
    }
    void bubbleLayerNotifyShowMascotAnimation() override { calls.push_back("mascotAnimation"); }
    void bubbleLayerNotifyShowRescueSign() override { calls.push_back("rescueSign"); }
    void bubbleLayerNotifyFillColourMeter() override { calls.push_back("fillMeter"); }
    void bubbleLayerNotifyShowLastMoves() override { calls.push_back("lastMoves"); }
    void bubbleLayerNotifyClearColourMeters() override { calls.push_back("clearMeters"); }
    void bubbleLayerNotifyShowLevelNotice() override { calls.push_back("levelNotice"); }
    void bubbleLayerNotifyTicketPopped(qb::BubbleType overlay, eng::Vec2) override {
        calls.push_back("ticket");
        tickets.push_back(overlay);
    }
    std::vector<qb::BubbleType> tickets;
};

// A level record under construction: header cells and the three cell planes.
struct Level {
    qb::LevelRecord record;

    Level() {
        header(qb::kHeaderShots, 20);
        header(qb::kHeaderRescueTargets, 2);
    }
    Level& header(int cell, float value) {
        record.set(qb::kLevelHeaderPlane, 0, cell, value);
        return *this;
    }
    // A cell's main code, colour or selector, and overlay.
    Level& cell(int row, int column, int code, int sel = 0, int ov = 0) {
        record.set(qb::kLevelKindPlane, row, column, static_cast<float>(code));
        record.set(qb::kLevelColourPlane, row, column, static_cast<float>(sel));
        record.set(qb::kLevelOverlayPlane, row, column, static_cast<float>(ov));
        return *this;
    }
    // A full row of one code.
    Level& row(int row, int code) {
        for (int c = 0; c < 11; ++c) cell(row, c, code);
        return *this;
    }
};

// Settings files of a test's own, found before the build's.
class SettingsFiles {
  public:
    SettingsFiles() : dir_(qbtest::makeTempDir("quimbo-settings")) {
        std::filesystem::create_directories(std::filesystem::path(dir_) / "fork");
        eng::FileUtils::getInstance()->addSearchPath(dir_, true);
    }
    ~SettingsFiles() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(int levelId, const std::string& remainCount, const std::string& star, const std::string& fill,
               const std::vector<std::string>& scripts = {}) {
        std::ofstream out(std::filesystem::path(dir_) / "fork" /
                          ("postcard_" + std::to_string(levelId) + ".xml"));
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        auto entry = [&](const std::string& k, const std::string& v) {
            out << "\t<key>" << k << "</key>\n\t<string>" << v << "</string>\n";
        };
        entry("remainCount", remainCount);
        entry("star", star);
        entry("bombFill", fill);
        for (size_t k = 0; k < 5; ++k)
            entry("bubbleOrder" + std::to_string(k + 1), k < scripts.size() ? scripts[k] : "");
        out << "</dict>\n</plist>\n";
    }

  private:
    std::string dir_;
};

// A board of a level of the test's own, in a running scene, with a recording listener set as the
// level's root layer would set it.
class BoardTest : public ::testing::Test {
  protected:
    BoardTest() : BoardTest(qbtest::Harness::Options{}) {}
    explicit BoardTest(const qbtest::Harness::Options& options) : harness(options) { loadSheets(); }
    ~BoardTest() override {
        qb::LevelTable::restoreAllRecords();
        qb::setTallScreen(false);
    }

    // Builds the board of level index `index` from `level`; the level's settings file is the test's when
    // it wrote one, else the build's.
    qb::BubbleBoardLayer* build(const Level& level, int index = 0, bool withListener = true) {
        qb::LevelTable::replaceRecord(index, level.record);
        qb::LevelConfig::setCurrentLevel(index + 1);
        qb::BubbleBoardLayer* board = qb::BubbleBoardLayer::create(start);
        EXPECT_NE(board, nullptr);
        harness.scene()->addChild(board, 1);
        if (withListener) board->setHudListener(&listener);
        return board;
    }

    // Seconds until the intro of a board with these rows in use has finished.
    static double introSeconds(int rowsInUse) { return (rowsInUse - 5) * 0.05 + 0.2 + 0.5 + 0.7; }

    qbtest::Harness harness;
    RecordingListener listener;
    SettingsFiles settings;
    // What the screen hands the board at creation: no pre-level boosters, the HUD's shooter places.
    qb::BoardStart start;
};

}  // namespace boardtest
