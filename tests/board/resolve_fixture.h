#pragma once

// Resolving shots on small boards without flying them: a bubble already in its cell is taken as the
// landed shot, grouped as the landing groups it, and handed to the resolution.

#include <set>
#include <utility>

#include "board_fixture.h"

namespace boardtest {

// A group of three at (0, 4..6), the shot landing at (0, 6), with a bubble hanging from the group at
// (1, 5) and a filler at (0, 0) that keeps the level going.
inline Level hangingLevel() {
    Level level;
    level.header(qb::kHeaderRescueTargets, 0)
        .cell(0, 4, 2)
        .cell(0, 5, 2)
        .cell(0, 6, 2)
        .cell(1, 5, 3)
        .cell(0, 0, 1);
    return level;
}

class ResolveTest : public BoardTest {
  protected:
    // Builds the level and plays its intro to the end.
    qb::BubbleBoardLayer* start(const Level& level, int index = 0) {
        qb::BubbleBoardLayer* board = build(level, index);
        harness.step(introSeconds(board->getRowsInUse()) + 0.1);
        return board;
    }

    // The bubble at (row, column) lands there as the shot.
    static qb::Bubble* land(qb::BubbleBoardLayer* board, int row, int column) {
        qb::Bubble* shot = board->bubbleAt(row, column);
        EXPECT_NE(shot, nullptr);
        if (!shot) return nullptr;
        shot->setRowCol(eng::Vec2(static_cast<float>(row), static_cast<float>(column)));
        shot->setFlag(board->rowSignFlag(row) != 0);
        board->resetGroupCounter();
        board->markGroup(row, column, shot->getFlag(), shot->getType());
        board->resolveLandedShot(shot);
        return shot;
    }

    static std::set<std::pair<int, int>> occupied(const qb::BubbleBoardLayer* board) {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < qb::BubbleBoardLayer::kRows; ++r)
            for (int c = 0; c < qb::BubbleBoardLayer::kColumns; ++c)
                if (board->bubbleAt(r, c)) cells.insert({r, c});
        return cells;
    }

    int pointsOf(int value) const {
        int n = 0;
        for (int p : listener.points) n += p == value;
        return n;
    }
    int totalPoints() const {
        int sum = 0;
        for (int p : listener.points) sum += p;
        return sum;
    }
};

}  // namespace boardtest
