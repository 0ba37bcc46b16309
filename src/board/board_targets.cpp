// Random targets of set-up: the start-bomb cells of the pre-level booster, the elves and the event
// tickets, all drawn from the candidate cells.
#include <algorithm>
#include <cstdlib>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "core/localisation.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_sale_treasure_express.h"
#include "events/wheels/layer_wish_wheel.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kStartBombCount = 3;
constexpr int kLowRows = 11;
constexpr int kElvesAtLeast = 6;

struct TicketEvent {
    int (*timeLeft)();
    int layoutEntry;
    const char* childName;
    int overlay;
};

const TicketEvent kTicketEventTable[BubbleBoardLayer::kTicketEvents] = {
    {&LayerMagicPair::getTimeLeft, 2140, "NodeCardMaigcPairTicket", kOverlayTicketMagicPair},
    {&SceneMerge::getTimeLeft, 2141, "NodeCardMergeTicket", kOverlayTicketMerge},
    {&LayerWishWheel::getTimeLeft, 2142, "NodeWishWheelCardTicket", kOverlayTicketWishWheel},
    {&LayerSaleTreasureExpress::getTimeLeft, 2143, "NodeTreasureExpressCardTicket",
     kOverlayTicketTreasureExpress},
};

}  // namespace

// Draws up to count cells at random from the pool. Every drawn cell leaves the pool, whether it still
// holds a bubble or not, so the draw ends when the pool runs dry however many were asked for.
std::vector<eng::RefPtr<BoardCellRef>> BubbleBoardLayer::drawTargets(
    std::vector<eng::RefPtr<BoardCellRef>>& pool, int count) {
    std::vector<eng::RefPtr<BoardCellRef>> drawn;
    while (static_cast<int>(drawn.size()) < count && !pool.empty()) {
        const auto index = static_cast<size_t>(lrand48() % static_cast<long>(pool.size()));
        eng::RefPtr<BoardCellRef> cell = pool[index];
        pool.erase(pool.begin() + static_cast<long>(index));
        if (bubbleAt(cell->row, cell->column)) drawn.push_back(cell);
    }
    return drawn;
}

void BubbleBoardLayer::chooseStartBombCells() {
    // Prefer the lowest rows when they alone have enough candidates.
    const int wanted = std::min<int>(kStartBombCount, static_cast<int>(candidateCells_.size()));
    std::vector<eng::RefPtr<BoardCellRef>> low;
    for (const auto& cell : candidateCells_) {
        if (cell->row > rowCount() - kLowRows) low.push_back(cell);
    }
    const bool lowOnly = wanted > 0 && static_cast<int>(low.size()) >= wanted;
    std::vector<eng::RefPtr<BoardCellRef>>& pool = lowOnly ? low : candidateCells_;
    startBombCells_ = drawTargets(pool, wanted);
    startBombCellsMade_ = true;
    if (lowOnly) {
        // The cells drawn from the low rows leave the candidates too.
        for (const auto& used : startBombCells_) {
            candidateCells_.erase(std::remove(candidateCells_.begin(), candidateCells_.end(), used),
                                  candidateCells_.end());
        }
    }
}

void BubbleBoardLayer::placeElves() {
    hasElves_ = true;
    const int wanted = std::max(kElvesAtLeast, rowsInUse_ / 5 + 1);
    for (const auto& cell : drawTargets(candidateCells_, wanted)) {
        Bubble* bubble = bubbleAt(cell->row, cell->column);
        eng::SkeletonAnimation* elf = eng::SkeletonAnimation::createWithFile(
            "hon_beautiful/hon_exception_safe/elves.skel", "hon_beautiful/hon_exception_safe/elves.atlas");
        elf->setPosition(static_cast<float>(18 + lrand48() % 23), static_cast<float>(18 + lrand48() % 23));
        elf->setAnimation(0, "1_idle", true);
        bubble->addChild(elf, 0, kOverlayElves);
        bubble->setOverlayType(kOverlayElves);
    }
}

void BubbleBoardLayer::placeEventTickets() {
    setTicketFlags(LayerMagicPair::getTimeLeft() >= 1, SceneMerge::getTimeLeft() >= 1);
    for (const TicketEvent& event : kTicketEventTable) {
        if (event.timeLeft() < 1) continue;
        const int wanted = 3 + static_cast<int>(lrand48() % 5);
        const std::string layout = getNameTableEntry(event.layoutEntry);
        for (const auto& cell : drawTargets(candidateCells_, wanted)) {
            Bubble* bubble = bubbleAt(cell->row, cell->column);
            eng::Node* ticket = eng::LayoutLoader::createNode(layout);
            ticket->setPosition(30, 30);
            ticket->setTag(event.overlay);
            bubble->addChild(ticket, 0, event.childName);
            bubble->setOverlayType(event.overlay);
        }
    }
}

}  // namespace qb
