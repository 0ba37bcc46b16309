/*
 * Shared behaviour for buttons, popups and nodes looked up by name. The button convention is one
 * touch listener that changes the look on press, restores it on release or cancel, and only then
 * calls out. The lookups return nullptr for a missing node, and the helpers that take a node
 * accept null, so calls can be chained without checks between them.
 */
#include "core/ui_conventions.h"

#include "core/common_helpers.h"
#include "eng/scene/scene.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"

namespace qb {

void addButtonTouchConvention(eng::Node* button, std::function<void(int tag)> onRelease,
                              std::function<bool()> isActive) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(button);
    if (!widget) return;
    widget->setTouchEnabled(true);
    // The tint must reach the button's label and pictures too.
    widget->setCascadeColorEnabled(true);
    widget->addTouchEventListener([widget, onRelease = std::move(onRelease), isActive = std::move(isActive)](
                                      eng::Ref*, eng::ui::TouchEventType type) {
        const auto restore = [widget] {
            widget->setScale(1.0f);
            widget->setColor(eng::Color3B::WHITE);
        };
        switch (type) {
            case eng::ui::TouchEventType::BEGAN:
                if (isActive && !isActive()) return;
                widget->setScale(kButtonPressedScale);
                widget->setColor(kButtonPressedTint);
                break;
            case eng::ui::TouchEventType::ENDED:
                // Restored before the isActive check: a popup that began to close during the press
                // would otherwise keep a shrunken, grey button.
                restore();
                if (isActive && !isActive()) return;
                // The tag is read at release time, so a tag changed after registration is the one
                // passed on.
                if (onRelease) onRelease(widget->getTag());
                break;
            case eng::ui::TouchEventType::CANCELED:
                restore();
                break;
            case eng::ui::TouchEventType::MOVED:
                break;
        }
    });
}

eng::LayerColor* addDimLayer(eng::Node* backdrop, int opacity) {
    if (!backdrop) return nullptr;
    const eng::Size& size = backdrop->getContentSize();
    // The cast keeps the low eight bits, so opacity has to stay in 0..255; 256 would turn into 0,
    // a fully transparent layer.
    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, static_cast<uint8_t>(opacity)),
                                                   size.width, size.height);
    backdrop->addChild(dim);
    return dim;
}

void applyTallScreenShift(eng::Node* root, float shift) {
    // The position is set, not added to, so a repeated call moves nothing further. On other
    // screens y is left as it is.
    if (root && isTallScreen()) root->setPositionY(shift);
}

eng::Node* childByEntry(eng::Node* parent, int entry) {
    const char* name = getNameTableEntry(entry);
    // An unused entry is "", which would match any unnamed child.
    if (!parent || !name || !*name) return nullptr;
    return parent->getChildByName(name);
}

eng::Node* findByEntries(eng::Node* root, std::initializer_list<int> entries) {
    eng::Node* node = root;
    // After a miss node is null and childByEntry returns null for the remaining entries too. An
    // empty path gives root itself.
    for (int entry : entries) node = childByEntry(node, entry);
    return node;
}

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

eng::Node* textChild(eng::Node* parent) { return parent ? parent->getChildByName("Text") : nullptr; }

}  // namespace qb
