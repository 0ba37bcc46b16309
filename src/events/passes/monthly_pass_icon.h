#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The monthly pass's home icon: the levels won within the step on a bar and a red dot with the
// number of rewards to claim; it sways while there is something to claim. A tap opens the pass.
// Binding it starts a new month's pass when the month has changed. Shown once the pass is unlocked.
class MonthlyPassIcon : public eng::Node {
  public:
    static constexpr int kNameEntry = 745;
    static MonthlyPassIcon* create();
    bool init() override { return eng::Node::init(); }
    ~MonthlyPassIcon() override;
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();
    bool isLooping() const { return looping_; }
    const std::string& progressText() const;

  protected:
    friend class eng::Factory;
    MonthlyPassIcon() = default;

  private:
    void setLooping(bool on);

    eng::Node* place_ = nullptr;
    board_ui::HomeIconParts parts_;
    eng::Node* bar_ = nullptr;
    bool looping_ = false;
};

}  // namespace qb
