#pragma once

#include "core/popup_layer.h"

namespace eng::ui {
class ScrollView;
}

namespace qb {

// The language list, opened over the settings popup: a scroll list of 30 buttons in the fixed list
// order with a selection frame on the current language. Choosing one writes it at once, moves the
// frame, posts "lifeboat_changed" and sets this popup's texts in the new language; it stays open.
class LayerLanguages : public PopupLayer {
  public:
    static constexpr const char* kName = "LayerLanguages";
    static constexpr int kLayoutEntry = 1710;
    static constexpr int kEntryConfirm = 1715;
    static constexpr int kEntryList = 7;
    static constexpr int kEntrySelection = 1609;
    static constexpr int kEntryButtonPrefix = 851;  // + slot 1..30
    static constexpr int kTagConfirm = 1;
    static constexpr int kFirstSlotTag = 2;  // the button of slot s has tag s + 2

    static LayerLanguages* create();
    bool init() override;

    eng::ui::ScrollView* getList() const;
    // The button of slot 0..29 (nullptr when missing).
    eng::Node* getSlotButton(int slot) const;
    eng::Node* getSelectionFrame() const;

  protected:
    void onButton(int tag) override;

  private:
    void setTexts();
    void select(int slot);

  protected:
    LayerLanguages() = default;
    friend class eng::Factory;
};

}  // namespace qb
