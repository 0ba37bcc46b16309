#include "merge/node_merge_ticket.h"

#include "merge/scene_merge.h"

namespace qb {

int NodeMergeTicket::count = 0;

NodeMergeTicket::NodeMergeTicket() : NodeEventTicket(count, &SceneMerge::getTimeLeft) {}

NodeMergeTicket* NodeMergeTicket::create() {
    auto* node = new NodeMergeTicket();
    node->autorelease();
    return node;
}

}  // namespace qb
