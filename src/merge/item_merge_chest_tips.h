#pragma once

#include <string>

#include "eng/scene/scene.h"

namespace eng::ui {
class Text;
}

namespace qb {

// The bubble of the merge store that tells what a chest kind holds. One per store, reused by every
// info button; it shows for 5 s and fades.
class ItemMergeChestTips : public eng::Node {
  public:
    static constexpr const char* kName = "ItemMergeChestTips";
    static ItemMergeChestTips* create();
    bool init() override;
    void show(const std::string& text);
    const std::string& shownText() const { return text_; }

  protected:
    friend class eng::Factory;
    ItemMergeChestTips() = default;

  private:
    eng::ui::Text* label_ = nullptr;
    std::string text_;
};

}  // namespace qb
