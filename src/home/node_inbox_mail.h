#pragma once

#include "eng/base/ref.h"
#include "eng/scene/node.h"

namespace eng {
class ActionTimeline;
}  // namespace eng

namespace qb {

class LayerInbox;

// One row of the inbox's list: the mail's age, its label, a highlight when selected and a grey
// look once claimed. A tap selects it; it does not swallow, so the list still scrolls.
class NodeInboxMail : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 2082;
    static NodeInboxMail* create();
    bool init() override;
    // Binds the row to the mail at `index` of `inbox` and draws it unselected.
    void attach(LayerInbox* inbox, int index);
    void refresh(bool selected);

    // "N" + "D": whole days since the mail's time.
    static std::string ageText(int now, int time);

  protected:
    friend class eng::Factory;
    NodeInboxMail() = default;

  private:
    LayerInbox* inbox_ = nullptr;  // the row's ancestor
    int index_ = 0;
    eng::Node* root_ = nullptr;
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* age_ = nullptr;
    eng::Node* label_ = nullptr;
    eng::Node* text_ = nullptr;
    eng::Node* highlight_ = nullptr;
    eng::Node* greyIcon_ = nullptr;
};

}  // namespace qb
