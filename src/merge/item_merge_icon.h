#pragma once

#include "eng/scene/scene.h"

namespace eng::ui {
class Text;
}

namespace qb {

// The merge game's icon on the home screen: shown while the window runs, with its time left; a tap
// opens the merge screen.
class ItemMergeIcon : public eng::Node {
  public:
    static ItemMergeIcon* create();
    bool init() override;
    // Binds the icon to its place of the home layout and adds it to the home scene.
    void setRootNode(eng::Node* place, eng::Node* home);
    // The label: a clock from one day down, else the whole days plus one and the days word.
    static std::string labelFor(int secondsLeft);

  protected:
    friend class eng::Factory;
    ItemMergeIcon() = default;

  private:
    void refresh();
    void open();

    eng::Node* place_ = nullptr;
    eng::Node* home_ = nullptr;
    eng::ui::Text* label_ = nullptr;
};

}  // namespace qb
