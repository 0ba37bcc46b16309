#pragma once

#include <string>

#include "core/ui_conventions.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/scene.h"

namespace qb {

// What every popup of the game shares: a layout (root; inside it the backdrop, entry 1, and the
// frame, entry 3, holding the panel, entry 4, with the buttons and texts) and its timeline; the open
// sound; the tall-screen shift; a dim layer on the backdrop; the opening frames; buttons that follow
// the touch convention and act on their tag; and the close sequence. A popup is never reused.
class PopupLayer : public eng::Layer {
  public:
    static constexpr int kEntryBackdrop = 1;
    static constexpr int kEntryFrame = 3;
    static constexpr int kEntryPanel = 4;
    static constexpr int kEntryClose = 11;
    static constexpr int kEntryAction = 13;
    static constexpr int kEntryTitle = 14;

    static constexpr int kOpenEndFrame = 20;
    static constexpr int kCloseStartFrame = 80;
    static constexpr int kCloseEndFrame = 100;
    static constexpr float kRemoveDelay = 1.0f / 3.0f;
    static constexpr int kTagClose = 0;

    eng::Node* getRootNode() const { return root_.get(); }
    eng::ActionTimeline* getTimeline() const { return timeline_.get(); }
    eng::LayerColor* getDimLayer() const { return dim_.get(); }
    // The panel (3/4) and its direct child of a name-table entry; nullptr when missing.
    eng::Node* getPanel() const;
    eng::Node* getPanelChild(int entry) const;

    // The close sequence: the close sound, frames `from`..`to` once, then the layer leaves its parent
    // 1/3 s later. From the first call on, the buttons no longer act, so a second tap cannot pay or
    // open anything twice; later calls do nothing.
    void close(int fromFrame = kCloseStartFrame, int toFrame = kCloseEndFrame);
    bool isClosing() const { return closing_; }

    // A popup takes the screen as it opens: every finger still down lets go without acting, so two
    // buttons released in one frame open one popup, not two.
    void onEnter() override;

  protected:
    // Plays the open sound, loads `layoutFile` (a ".csb" name) and its timeline, adds the root, shifts
    // it up on a tall screen, adds a black layer of `dimOpacity` to the backdrop (none when below 0)
    // and plays frames 0..openEndFrame once. A layout that cannot be read gives an empty popup (the
    // loader reports it) whose missing parts are skipped.
    bool initPopup(const std::string& layoutFile, int dimOpacity, int openEndFrame = kOpenEndFrame,
                   float tallShift = kTallScreenPopupShift);

    // The touch convention on `button` (skipped when null); a release while the popup is open calls
    // onButton with the button's tag.
    void bindButton(eng::Node* button);
    // bindButton on the panel's child of a name-table entry; returns it.
    eng::Node* bindPanelButton(int entry);
    virtual void onButton(int tag) { (void)tag; }

  private:
    eng::RefPtr<eng::Node> root_;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::RefPtr<eng::LayerColor> dim_;
    bool closing_ = false;
};

}  // namespace qb
