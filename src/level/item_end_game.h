#pragma once

#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace qb {

// The HUD's quit button. A release starts the quit chain: the add-moves video offer when one
// applies, else the leave-level popup, or its confirmation when the level has already collected
// quest progress that leaving would forfeit.
class ItemEndGame : public eng::Node {
  public:
    static constexpr int kTimelineEntry = 330;
    static constexpr int kPanelEntry = 3;
    static constexpr int kButtonEntry = 332;
    static constexpr int kLabelText = 16;
    static inline const eng::Size kLabelBox{80, 44};  // inside the 84 x 48 button
    static constexpr int kAddMovesVideoEntry = 1938;
    static constexpr const char* kQuitLevelName = "LayerQuitLevel";
    static constexpr const char* kConfirmQuitName = "LayerConfirmQuitLevel";

    static ItemEndGame* create();
    bool init() override { return true; }

    void attachTo(eng::Node* layoutNode, eng::Node* owner);
    // The label: text 16 on one line, fitted to the button.
    void refresh();
    // What a release does (the chain's first popup, added to the owner).
    void quit();

    eng::Node* getButton() const { return button_; }

  private:
    eng::Node* layoutNode_ = nullptr;  // the HUD owns the layout nodes
    eng::Node* owner_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* button_ = nullptr;
    eng::Node* label_ = nullptr;

  protected:
    ItemEndGame() = default;
    friend class eng::Factory;
};

}  // namespace qb
