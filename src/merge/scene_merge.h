#pragma once

#include <string>

#include "eng/scene/scene.h"

namespace eng::ui {
class Text;
}

namespace qb {

class LayerMergeBoard;
class ItemMergeInfoBoard;
class ItemButtonStorage;

// The merge mini-game's screen, laid over the home scene under "SceneMerge", and its window: 60
// days open, 15 days paused, from level 23 on, with all merge progress wiped at each new window.
class SceneMerge : public eng::Layer {
  public:
    static constexpr int kWindowSeconds = 5184000;
    static constexpr int kPauseSeconds = 1296000;
    static constexpr int kMinLevel = 23;
    static constexpr int kAutoShowGap = 540;
    static constexpr const char* kName = "SceneMerge";

    // Seconds left in the window; -1 below level 23 and during the pause. Starts a new window
    // ("merge_endtime" = now + 60 days, progress wiped) when none was set, the pause is over, or the
    // stored end lies more than 60 days ahead.
    static int getTimeLeft();
    // The seconds to show on a countdown: never below 0.
    static int getShownTimeLeft();
    // The entry chain opens the screen by itself: running, more than 4 kind-0 chests counting the
    // banked tickets, and not opened in the last 540 s.
    static bool canShow();
    // Wipes the merge progress (board, build stages, orders, collection, storage, chests; tickets stay).
    static void reset();
    // The open screen, or nullptr.
    static SceneMerge* current();

    static SceneMerge* create();
    // Opens the screen over the home scene unless it is open already.
    static void openOver(eng::Node* home);
    bool init() override;
    ~SceneMerge() override;
    // Closes the screen and posts "check_show_layer" (once).
    void close();
    // The back key leaves the board as its cross does; over a popup of the merge game, or while a
    // lesson holds the screen, it does nothing.
    void onBackKey();
    // Adds a popup of the merge game over the open screen (else over `from`'s parent) under `name`,
    // unless one of that name is open already.
    static void showPopup(eng::Node* from, eng::Node* popup, const std::string& name);
    // The store over the screen: the chest button with no chest left, and everything short of coins.
    void openStore();

    LayerMergeBoard* board() const { return board_; }

  protected:
    friend class eng::Factory;
    SceneMerge() = default;

  private:
    void buildTopBar(eng::Node* root);
    void buildChest(eng::Node* root);
    // The orders and build buttons along the bottom edge.
    void buildGoals(eng::Node* root);
    void buildBottomBar(eng::Node* root);
    void showHelp();
    void refreshChest();
    void flyTicketChest(int count);
    void openChest();
    void playChestOpening();

    LayerMergeBoard* board_ = nullptr;
    ItemMergeInfoBoard* info_ = nullptr;
    ItemButtonStorage* storage_ = nullptr;
    eng::Node* chest_ = nullptr;
    eng::ui::Text* chestLabel_ = nullptr;
    eng::Node* boardHolder_ = nullptr;
    bool closing_ = false;
};

}  // namespace qb
