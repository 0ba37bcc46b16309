#pragma once

#include <array>

#include "board/board_part.h"

namespace eng {
class SkeletonAnimation;
}  // namespace eng

namespace qb {

// Elves: they ride on some plain bubbles of the levels that have them, pop out when their bubble is
// hit, and at the end of the turn each flies to a bubble near the bottom and strikes it.
class ElvesPart final : public BoardPart {
  public:
    static constexpr int kElvesCount = 20;

    void attach(BoardView& board) override;
    void onBuilt() override;
    void onPopped(Bubble* bubble, float delay) override;
    // An end of turn while the elves fly waits for them; they run it again once they are done.
    bool holdsTurn(float delay) override;
    // Elves hit this turn take off 0.2 s after the board has settled from its scroll.
    float onTurnEnd(float settled) override;

    // Whether an elf may land on this bubble (false for none).
    static bool canHostElf(const Bubble* bubble);
    // Whether the level table's cells of a level hold the elves code.
    static bool levelHasElves(int levelIndex);

    void playElvesHit(eng::Vec2 position, float delay);
    // True when elves took off.
    bool moveElves();
    GridCell pickElfTargetCell();

    bool hasElves() const { return hasElves_; }
    eng::SkeletonAnimation* getElf(int i) const;
    int getElfCount() const { return elfCount_; }
    bool wereElvesHit() const { return elvesHit_; }
    bool areElvesFlying() const { return elvesFlying_; }
    int getElvesLanded() const { return elvesLanded_; }
    // The cell (row, column) elf i flies to this turn; (-1, -1) when it flies nowhere.
    eng::Vec2 getElfTarget(int i) const {
        return i >= 0 && i < kElvesCount ? elfTargets_[static_cast<size_t>(i)] : eng::Vec2(-1, -1);
    }

  private:
    void placeElves();
    void finishElvesTurn();
    void onElfLanded(eng::Node* elf, GridCell cell);

    std::array<eng::SkeletonAnimation*, kElvesCount> elves_{};  // children of the board
    std::array<eng::Vec2, kElvesCount> elfTargets_{};
    bool hasElves_ = false;
    int elfCount_ = 0;
    bool elvesHit_ = false;
    bool elvesFlying_ = false;
    int elvesLanded_ = 0;
};

}  // namespace qb
