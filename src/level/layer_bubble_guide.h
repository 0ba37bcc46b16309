#pragma once

#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"

namespace qb {

// The hint popup of the first levels (1, 2, 4, 8 and 11): it dims the level and shows the mascot
// with the level's hint; on levels 1 and 4 a looping demonstration plays the move the hint
// explains. Either of its two buttons closes it. It keeps no state: the hint shows every time.
class LayerBubbleGuide : public eng::Layer {
  public:
    static constexpr int kLayoutEntry = 1543;
    static constexpr int kEntryDimHolder = 1;
    static constexpr int kEntryContent = 1546;
    static constexpr int kEntryMascot = 219;
    static constexpr int kEntryButtonHolder = 1548;
    static constexpr int kEntryButton = 1549;  // the timeline's node, and the main button inside it
    static constexpr int kEntryButtonTimeline = 1550;
    static constexpr int kEntryButtonLabel = 1552;
    static constexpr int kEntrySecondButton = 99;
    static constexpr int kEntryHintBlock = 1555;
    static constexpr int kEntryHintText = 1215;
    static constexpr int kEntryDecoration = 1509;
    static constexpr int kEntryDemoDecoration = 1558;
    static constexpr int kEntryFingerHolder = 1554;
    static constexpr int kTextButton = 39;
    static constexpr int kFirstHintText = 176;
    static constexpr int kDimOpacity = 150;
    static constexpr int kOpenEndFrame = 35;
    static constexpr int kCloseStartFrame = 263;
    static constexpr int kCloseEndFrame = 274;
    static constexpr int kButtonLoopEndFrame = 63;
    static constexpr float kRemoveDelay = 1.0f / 3.0f;
    static constexpr const char* kMascotSkeleton = "hon_beautiful/hon_taxi/wic_ueo_zhida0.skel";
    static constexpr const char* kMascotAtlas = "hon_beautiful/hon_taxi/wic_ueo_zhida0.atlas";
    static constexpr float kMascotScale = 1.1f;
    // The demonstration of a level lives in a group of the content holder.
    static constexpr const char* kDemoPrefix = "Node_Demo";
    static constexpr const char* kDemoFinger = "Node_DemoFinger";

    // What the popup shows on a hint level.
    struct Hint {
        int level;
        int text;
        int lines;
        int demoStart, demoEnd;  // demonstration frames; 0, 0 for none
    };
    static const Hint* hintOf(int hintIndex);
    // Where the button holder and the second button go: beside the demonstration, or under the text.
    static eng::Vec2 buttonHolderPosition(bool demonstration);
    static eng::Vec2 secondButtonPosition(bool demonstration);

    static LayerBubbleGuide* create();
    bool init() override;
    ~LayerBubbleGuide() override;

    // The current level's hint: 0..4 on levels 1, 2, 4, 8 and 11, else -1 (no popup).
    static int getHintIndex();
    static int hintIndexOf(int level);
    // Writes the current level's hint text into `label`, spread over the lines of its hint.
    static void setHintText(eng::Node* label);

    eng::Node* getLayout() const { return layout_.get(); }
    eng::ActionTimeline* getTimeline() const { return timeline_.get(); }
    eng::Node* getContent() const;
    eng::Node* getMainButton() const { return mainButton_; }
    eng::Node* getSecondButton() const { return secondButton_; }
    bool isClosing() const { return closing_; }
    // Closes on the release of either button: the closing frames, then removal 1/3 s later.
    void close();

  private:
    eng::RefPtr<eng::Node> layout_;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* mainButton_ = nullptr;  // inside the layout
    eng::Node* secondButton_ = nullptr;
    bool closing_ = false;

  protected:
    LayerBubbleGuide() = default;
    friend class eng::Factory;
};

}  // namespace qb
