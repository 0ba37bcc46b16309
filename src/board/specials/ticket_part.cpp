/*
 * Scatters event tickets over a newly built board and reports them when their bubbles pop. The
 * overlay value ties the steps together: it is the bubble's overlay type, the tag of the ticket
 * node and the key of the live table. onBuilt has to run first, since it fills that table, and an
 * event missing from it counts as not running.
 */
#include "board/specials/ticket_part.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/board_hud_listener.h"
#include "board/bubble.h"
#include "board/ticket_sources.h"
#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"

namespace qb {

void TicketPart::onBuilt() {
    for (const TicketSource& source : ticketSources()) {
        // A source without a check function counts as not running.
        const bool running = source.isRunning && source.isRunning();
        live_[source.overlay] = running;
        if (!running) continue;
        // The remainder is 0..4, so 3 to 7 cells are asked for.
        const int wanted = 3 + static_cast<int>(lrand48() % 5);
        const std::string layout = getNameTableEntry(source.layoutEntry);
        for (const auto& cell : board_->drawCandidateCells(wanted)) {
            Bubble* bubble = board_->bubbleAt(cell->row, cell->column);
            eng::Node* ticket = eng::LayoutLoader::createNode(layout);
            ticket->setPosition(30, 30);
            ticket->setTag(source.overlay);
            bubble->addChild(ticket, 0, source.childName);
            bubble->setOverlayType(source.overlay);
        }
    }
}

bool TicketPart::isLive(BubbleType overlay) const {
    auto it = live_.find(overlay);
    return it != live_.end() && it->second;
}

void TicketPart::onPopped(Bubble* bubble, float delay) {
    const BubbleType overlay = bubble->getOverlayType();
    if (!findTicketSource(overlay)) return;
    // Keeps the bubble and its ticket child alive until the delayed step has run.
    eng::RefPtr<Bubble> held(bubble);
    // The board runs the step, not the bubble, so it still runs when the bubble leaves at the same moment.
    board_->layer()->runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(delay, 0.0f)), eng::CallFunc::create([this, held, overlay] {
            eng::Node* ticket = held->getChildByTag(overlay);
            if (!ticket) return;
            BoardHudListener* listener = board_->listener();
            if (listener && isLive(overlay))
                listener->bubbleLayerNotifyTicketPopped(overlay,
                                                        ticket->convertToWorldSpace(eng::Vec2(0, 0)));
            // Hidden even when the event isn't live, and only after its position has been read for
            // the report.
            ticket->setVisible(false);
        })));
}

}  // namespace qb
