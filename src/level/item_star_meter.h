#pragma once

#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace eng {
namespace ui {
class LoadingBar;
}
}  // namespace eng

namespace qb {

// The level score in the HUD's top bar: a bar rising towards the third star score and three star
// notches that light up as the bar passes them. The running level's score and stars are statics
// so that the won, lost and quit screens can read them after the HUD is gone.
class ItemStarMeter : public eng::Node {
  public:
    static constexpr int kTimelineEntry = 341;   // ItemStarMeter.csb
    static constexpr int kMeterEntry = 55;       // the bar's holder
    static constexpr int kBarEntry = 56;         // the progress bar under the holder
    static constexpr int kLightEntry = 175;      // the light riding the bar's end
    static constexpr int kStarSlotEntry = 345;   // + "1".."3"
    static constexpr int kStarLightEntry = 346;  // NodeGameStarLight.csb
    static constexpr const char* kStarLightName = "NodeGameStarLight";
    static constexpr const char* kStarSound = "yk_red_large";
    static constexpr float kBarLength = 198;  // the third notch sits at the bar's end
    static constexpr float kRisePerSecond = 20;
    static constexpr const char* kScoreLabelName = "Text_Score";  // the score under the bar

    static ItemStarMeter* create();
    ~ItemStarMeter() override;

    // The meter of the running level (nullptr when no HUD shows one).
    static ItemStarMeter* getInstance() { return instance_; }

    // Binds to the HUD's star meter node and starts a level: score and stars 0.
    void attachTo(eng::Node* layoutNode, eng::Node* owner);
    // Adds the points the board reports to the level score; the bar follows frame by frame.
    static void addScore(int points);
    static int getStars() { return starsCount; }
    // The stars from the score alone (the won screen's count).
    static void checkStars();

    void update(float dt) override;

    static int score;
    static int starsCount;

    // --- the rules, on the current level's star scores ------------------------------------------
    // Star score n (1..3) of the loaded settings; 0 when the settings give fewer.
    static int starScore(int n);
    // Where notch n sits along the bar: the whole part of (star n / star 3) x 198.
    static int notchX(int n);
    // Bar percent of notch n, and the bar's target for a score. A third star score of 0 or less
    // (a settings file without "star") would divide by zero: the bar then counts as full and
    // every notch sits at its end.
    static float notchPercent(int n);
    static float targetPercent(int score);
    // The stars a score alone earns; `current` when it is below the first star score.
    static int starsForScore(int score, int current);

    eng::Node* getStarSlot(int n) const { return n >= 1 && n <= 3 ? slots_[n - 1] : nullptr; }
    eng::ui::LoadingBar* getBar() const { return bar_; }
    eng::Node* getLight() const { return light_; }

  private:
    void lightStar(int n);

    static ItemStarMeter* instance_;

    eng::Node* layoutNode_ = nullptr;  // the HUD owns these nodes
    eng::Node* owner_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::ui::LoadingBar* bar_ = nullptr;
    eng::Node* light_ = nullptr;
    eng::Node* slots_[3] = {nullptr, nullptr, nullptr};
    eng::Node* scoreLabel_ = nullptr;
    int shownScore_ = -1;

  protected:
    ItemStarMeter() = default;
    friend class eng::Factory;
};

}  // namespace qb
