#pragma once

#include "eng/scene/node.h"
#include "events/boards/board_ui.h"

namespace qb {

// The tournament's home icon: the player's place (when ranked) and the race's countdown; a tap asks
// the home for the ranking.
class TournamentIcon : public eng::Node {
  public:
    static constexpr const char* kName = "TournamentIcon";
    static constexpr const char* kRefreshNotice = "update_monthly_icon";
    static TournamentIcon* create();
    ~TournamentIcon() override;
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    void onTouch();

  protected:
    friend class eng::Factory;
    TournamentIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    board_ui::HomeIconParts parts_;
};

}  // namespace qb
