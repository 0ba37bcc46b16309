#include "events/node_event_ticket.h"

#include "eng/ui/text.h"
#include "formats/name_table.h"

namespace qb {

void NodeEventTicket::bind(eng::Node* hudNode, eng::Node* hud, int labelEntry) {
    hudNode_ = hudNode;
    if (hudNode_) {
        hudNode_->setVisible(timeLeft_() >= 1);
        if (eng::Node* holder = hudNode_->getChildByName(getNameTableEntry(labelEntry))) {
            label_ = holder->getChildByName("Text");
        }
    }
    if (hud && !getParent()) hud->addChild(this);
    count_ = 0;
    refresh();
}

void NodeEventTicket::refresh() {
    if (auto* text = dynamic_cast<eng::ui::Text*>(label_)) text->setString("x" + std::to_string(count_));
}

void NodeEventTicket::addFlownTickets(eng::Vec2 worldPoint, int n) {
    (void)worldPoint;
    count_ += n;
    refresh();
}

}  // namespace qb
