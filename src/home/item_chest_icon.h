#pragma once

#include <string>

#include "eng/base/geometry.h"
#include "eng/scene/node.h"

namespace eng {
class ActionTimeline;
class SkeletonAnimation;
}  // namespace eng

namespace qb {

// What a chest needs with `perks` perk items: (100 - n) x F / 100 in whole numbers, n capped to
// 0..100, and never below 1 (a zero requirement would open the chest endlessly and divide the bar
// by zero).
int chestRequirement(int perks, int full);

// What the level chest and the star chest share: the home icon with the chest, its progress bar,
// the ready badge and the tip, and the tap that opens a full chest.
class ItemChestIcon : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 348;
    static constexpr int kEntryButton = 35;
    static constexpr int kEntryStar = 350;
    static constexpr int kEntryPerk = 352;
    static constexpr int kEntryReady = 36;
    static constexpr int kEntryProgress = 117;
    static constexpr int kEntryBar = 56;
    static constexpr int kEntryOpenLabel = 355;
    static constexpr int kEntryTip = 354;
    static constexpr int kEntryTipText = 356;
    static constexpr int kEntrySkeleton = 188;
    static constexpr int kTextOpen = 35;
    static constexpr const char* kGuideName = "guide";

    // Binds the icon to its place on the home screen and adds it to the home scene under its name.
    void attachTo(eng::Node* node, eng::Node* home);
    void refresh();
    // The tap on the button or its open label.
    void onTap();

    bool isFull() const;
    bool isTipShowing() const;
    eng::Node* getLayoutNode() const { return layout_; }
    eng::Node* getButton() const { return button_; }

  protected:
    struct Kind {
        int kind;  // LayerChestOpen::setKind
        const char* progressKey;
        int* needed;
        int perkItem;
        int (*requirement)(int perks);
        const char* guideKey;
        const char* skeleton;
        int tipText;
        const char* refreshNotification;
        bool keepsStar;
    };
    explicit ItemChestIcon(const Kind& kind) : kind_(kind) {}
    ItemChestIcon() = delete;
    int shownProgress() const;
    std::string childName() const;

    Kind kind_;
    int inFlight_ = 0;

  private:
    void showTip();
    void hideTip(bool animated);

    eng::Node* home_ = nullptr;
    eng::Node* layout_ = nullptr;
    eng::Node* button_ = nullptr;
    eng::Node* tip_ = nullptr;
    eng::SkeletonAnimation* chest_ = nullptr;
    eng::ActionTimeline* timeline_ = nullptr;
    std::string chestAnimation_;
};

}  // namespace qb
