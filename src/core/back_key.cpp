#include "core/back_key.h"

#include <utility>
#include <vector>

#include "core/host_script.h"
#include "core/popup_layer.h"
#include "eng/base/ref.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/scene/node.h"
#include "eng/scene/scene.h"

namespace qb {

namespace {
// A node-bound listener that is never dispatched: the dispatcher drops it when its node is cleaned
// up or destroyed, which tells the router that the handler is gone.
constexpr const char* kOwnerMark = "key_back_owner";

struct Handler {
    eng::RefPtr<eng::EventListenerCustom> mark;
    std::function<void()> onBack;
};

std::vector<Handler>& handlers() {
    static std::vector<Handler> list;
    return list;
}

eng::RefPtr<eng::EventListenerCustom>& router() {
    static eng::RefPtr<eng::EventListenerCustom> listener;
    return listener;
}

// The last handler's node met in draw order, skipping hidden and paused subtrees as touches do. A
// popup without a handler drawn after it takes the key and does nothing with it, so no handler acts
// from under a popup it does not know of.
void findTop(eng::Node* node, const std::vector<Handler>& list, const Handler*& top) {
    if (!node->isVisible() || node->isPaused()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) findTop(children[i], list, top);
    bool handled = false;
    for (const Handler& h : list) {
        if (h.mark->getAssociatedNode() != node) continue;
        top = &h;
        handled = true;
    }
    if (!handled && dynamic_cast<const PopupLayer*>(node)) top = nullptr;
    for (; i < children.size(); ++i) findTop(children[i], list, top);
}
}  // namespace

void BackKey::setHandler(eng::Node* owner, std::function<void()> onBack) {
    if (!owner) return;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // A new Director (the tests make one each) has a dispatcher without the router.
    if (!router() || !router()->isRegistered()) {
        router() = dispatcher->addCustomEventListener(kBackKeyEvent, [](eng::EventCustom*) { press(); });
    }
    auto* mark = eng::EventListenerCustom::create(kOwnerMark, nullptr);
    dispatcher->addEventListenerWithSceneGraphPriority(mark, owner);
    handlers().push_back({mark, std::move(onBack)});
}

void BackKey::press() {
    std::vector<Handler>& list = handlers();
    std::erase_if(list, [](const Handler& h) { return !h.mark->isRegistered(); });
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene || director->isTransitionRunning()) return;
    const Handler* top = nullptr;
    findTop(scene, list, top);
    if (!top || !top->onBack) return;
    // The handler may open a screen that adds a handler of its own.
    std::function<void()> onBack = top->onBack;
    onBack();
}

}  // namespace qb
