#pragma once

#include "eng/scene/scene.h"

namespace eng::ui {
class Text;
}

namespace qb {

// The collection button of the merge screen, with a badge counting the discovery rewards waiting.
class ItemSetIcon : public eng::Node {
  public:
    static constexpr const char* kName = "ItemSetIcon";
    static ItemSetIcon* create();
    bool init() override;
    ~ItemSetIcon() override;
    void redraw();
    void openCollection();
    eng::Node* badge() const { return badge_; }

  protected:
    friend class eng::Factory;
    ItemSetIcon() = default;

  private:
    eng::Node* badge_ = nullptr;
    eng::ui::Text* badgeText_ = nullptr;
    eng::Node* picture_ = nullptr;
};

}  // namespace qb
