#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_part.h"

namespace eng {
class SkeletonAnimation;
class Sprite;
}  // namespace eng

namespace qb {

// Rescue: trapped mascots on the board. Set-up hands each target cell's nodes to the part; a freed
// target's holder flies to the rescue counter while its mascot flies down to a seat at the bottom of
// the board and sits there.
class RescuePart final : public BoardPart {
  public:
    static constexpr int kSeatCount = 35;
    static constexpr int kMaxRescueTargets = 35;

    // Seat index 0..34 of the seat table, in board coordinates.
    static eng::Vec2 seatPosition(int index);
    // 0.0028 s per point of the distance, held within 1.5 s .. 2.3 s.
    static float mascotFlightTime(float distance);
    // The z order of a seated mascot: 150 - (17 - targets / 2) - seat.
    static int mascotSeatZOrder(int targetCount, int seat);

    // The skeleton files of the mascot kinds: the seated mascot (save) and the trapped one (bubble).
    static std::string saveSkeletonFile(int kind);
    static std::string saveAtlasFile(int kind);
    static std::string bubbleSkeletonFile(int kind);
    static std::string popAtlasFile(int kind);

    // The level's targets, the seat order of the freed mascots and the mascot's skeleton files.
    void configure(int targetCount, std::vector<int> order, int mascotKind, std::string skeletonFile,
                   std::string atlasFile);
    void placeTarget(int row, int column, Bubble* holder, eng::SkeletonAnimation* skeleton,
                     eng::Sprite* marker);
    // Frees the target of a cell: counted at once, shown after the delay.
    void freeTarget(int row, int column, float delay);
    // Every node of the part that rides on a board row, for the board's scroll.
    void forEachRowNode(const std::function<void(eng::Node*)>& fn) const;

    // Targets on cells that move at once (a gear's ring): every target is taken up before any is put
    // down; its nodes move with the cells after the delay, over the duration.
    void moveTargets(const std::vector<std::pair<GridCell, GridCell>>& moves, float delay, float duration);

    Bubble* rescueHolderAt(int row, int column) const;
    eng::SkeletonAnimation* rescueSkeletonAt(int row, int column) const;
    eng::Sprite* rescueMarkerAt(int row, int column) const;
    Bubble* seatedMascotAt(int row, int column) const;
    eng::SkeletonAnimation* seatedMascotSkeletonAt(int row, int column) const;
    int getSeatCounter() const { return seatCounter_; }
    int rescuedCount() const { return rescued_; }
    bool allRescued() const { return targetCount_ > 0 && rescued_ >= targetCount_; }
    int targetsLeft() const { return targetCount_ - rescued_; }
    // Cries when the shots ran out, sits when the level is over otherwise.
    void playMascotEndPose(GridCell cell);

  private:
    template <typename T>
    using Plane = std::array<std::array<T, kGridColumns>, kGridRows>;

    void seatFreedMascot(int row, int column, float delay);
    void flyFreedMascot(eng::Node* mascot, GridCell cell);
    void playMascotLanding(GridCell cell);
    void startMascotIdle(GridCell cell);
    void playMascotSit(GridCell cell);
    void playMascotCry(GridCell cell);
    void storeMascotOfCell(eng::Node* node, GridCell cell, int skeletonTag);

    Plane<Bubble*> holders_{};
    Plane<eng::SkeletonAnimation*> skeletons_{};
    Plane<eng::Sprite*> markers_{};
    Plane<Bubble*> seatedMascots_{};
    Plane<eng::SkeletonAnimation*> seatedSkeletons_{};
    int targetCount_ = 0;
    std::vector<int> order_;
    int mascotKind_ = 0;
    std::string skeletonFile_, atlasFile_;
    int seatCounter_ = 0;
    int rescued_ = 0;
};

}  // namespace qb
