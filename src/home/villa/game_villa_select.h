#pragma once

#include <array>

#include "eng/scene/node.h"
#include "eng/ui/widget.h"

namespace eng {
class ActionTimeline;
namespace ui {
class ScrollView;
}
}  // namespace eng

namespace qb {

// What the villa choice shows for villa i.
struct VillaItemState {
    bool locked = true;     // lock shown, picture grey
    bool complete = false;  // completion badge
    bool progress = false;  // "%d/%d" and the bar
    int progressBought = 0;
    int progressPieces = 0;
};
// From the store and the gift flag; k is the highest room.
VillaItemState villaItemState(int villa, int k, bool giftPending);
// What a release on villa i does.
enum class VillaTap { Ignore, Close, Choose, Locked };
VillaTap villaTap(int tag, bool giftPending);

// The villa choice: the five villas with their lock, completion and progress; an unlocked villa is
// shown on the next home entry; a villa just unlocked plays its unlock here.
class GameVillaSelect : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 685;
    static constexpr int kItemPrefixEntry = 692;
    static constexpr int kCloseTag = 10;
    static constexpr float kRowStep = 361;

    static GameVillaSelect* create();
    bool init() override;
    void show();

    eng::Node* item(int i) const { return items_[i]; }
    eng::Node* redDot() const { return redDot_; }
    eng::Node* notice() const { return notice_; }
    bool isUnlockRunning() const { return unlockRunning_; }

  protected:
    friend class eng::Factory;
    GameVillaSelect() = default;

  private:
    void onTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void close();
    void playUnlock(int k);

    eng::Node* root_ = nullptr;
    eng::ActionTimeline* timeline_ = nullptr;
    eng::ui::Widget* closeButton_ = nullptr;
    eng::ui::ScrollView* scroll_ = nullptr;
    std::array<eng::Node*, 5> items_{};
    eng::Node* redDot_ = nullptr;
    eng::Node* notice_ = nullptr;
    eng::ActionTimeline* noticeTimeline_ = nullptr;
    bool closing_ = false;
    bool unlockRunning_ = false;
};

}  // namespace qb
