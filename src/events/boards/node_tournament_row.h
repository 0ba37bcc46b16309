#pragma once

#include "eng/scene/node.h"

namespace eng {
class Label;
}

namespace qb {

// One row of the tournament's ranking: place, name, prize badge (places 1 to 10) and stars; the
// player's row is highlighted.
class NodeTournamentRow : public eng::Node {
  public:
    static constexpr float kWidth = 560;
    static constexpr float kHeight = 68;
    static NodeTournamentRow* create(int index);
    bool init(int index);
    void setIndex(int index);
    int getIndex() const { return index_; }
    void refresh();

  protected:
    friend class eng::Factory;
    NodeTournamentRow() = default;

  private:
    int index_ = 0;
    eng::Label *place_ = nullptr, *name_ = nullptr, *prize_ = nullptr, *stars_ = nullptr;
    eng::Node *prizeBadge_ = nullptr, *highlight_ = nullptr;
};

}  // namespace qb
