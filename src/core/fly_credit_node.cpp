#include "core/fly_credit_node.h"

namespace qb {

FlyCreditNode* FlyCreditNode::create(std::function<void()> credit) {
    return eng::createAndInit<FlyCreditNode>(std::move(credit));
}

bool FlyCreditNode::init(std::function<void()> credit) {
    credit_ = std::move(credit);
    return true;
}

void FlyCreditNode::arrive() {
    // Cleared before the call, so a credit that removes this node does not pay twice.
    auto credit = std::move(credit_);
    credit_ = nullptr;
    if (credit) credit();
}

void FlyCreditNode::cleanup() {
    arrive();
    eng::Node::cleanup();
}

}  // namespace qb
