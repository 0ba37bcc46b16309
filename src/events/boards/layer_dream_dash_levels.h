#pragma once

#include <array>

#include "eng/scene/scene.h"

namespace eng {
class Label;
}  // namespace eng

namespace qb {

// The map of the five boards of the current dream dash series: finished, current and locked boards,
// the advance after a finished board, the series prize, and the way into the current board.
class LayerDreamDashLevels : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerDreamDashLevels";
    static constexpr int kTagClose = 6;
    static constexpr int kTagShop = 7;
    static constexpr int kTagHelp = 8;
    enum class BoardState { Locked, Current, Finished };

    static LayerDreamDashLevels* create();
    bool init() override;

    // What board i (0..4) shows when the current board is `current`.
    static BoardState stateOf(int board, int current);
    BoardState shownState(int board) const { return shown_[board]; }
    // A tap on a button of the map, as its release does: 1..5 the boards, else the tags above.
    void press(int tag);

  protected:
    friend class eng::Factory;
    LayerDreamDashLevels() = default;

  private:
    void showBoard(int board, BoardState state);
    void playAdvance(int finished, int current);
    void close(bool postChain);

    std::array<eng::Node*, 5> boards_{};
    std::array<BoardState, 5> shown_{};
    eng::Node* closeButton_ = nullptr;
    eng::Label* countdown_ = nullptr;
    bool closing_ = false;
    bool unlocking_ = false;
};

}  // namespace qb
