#pragma once

#include "eng/scene/node.h"

namespace eng {
class ActionTimeline;
}

namespace qb {

// The home screen's settings button: opens the settings popup (the inbox is reached from there) and
// beats its badge while unclaimed mails wait.
class ItemSettingButton : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 311;
    static constexpr int kButtonEntry = 312;
    static constexpr const char* kName = "ItemSettingButton";

    static ItemSettingButton* create();
    // Runs the button layout's timeline on `layoutNode` (an ItemSettingButton layout placed in the
    // home layout), adds the object to `home` and follows "mail_changed".
    void setRootBoard(eng::Node* layoutNode, eng::Node* home);
    void refresh();
    ~ItemSettingButton() override;

  protected:
    friend class eng::Factory;
    ItemSettingButton() = default;

  private:
    eng::ActionTimeline* timeline_ = nullptr;  // run by the layout node
    bool badgeShown_ = false;
};

}  // namespace qb
