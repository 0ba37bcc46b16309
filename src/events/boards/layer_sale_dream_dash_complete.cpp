/*
 * Shows what a purchase has paid out and, on closing, tells the rest of the game that the dice
 * have changed. The order of calls is create, whose init builds the panel and its button, then
 * show, which fills that panel, then press when the button is tapped. The popup grants nothing
 * itself; it displays the pairs it is handed.
 */
#include "events/boards/layer_sale_dream_dash_complete.h"

#include <string>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"

namespace qb {

namespace {
constexpr int kTextTitle = 17;
constexpr int kTextButton = 310;
}  // namespace

LayerSaleDreamDashComplete* LayerSaleDreamDashComplete::create() {
    return eng::createAndInit<LayerSaleDreamDashComplete>();
}

bool LayerSaleDreamDashComplete::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_pol_classical");
    panel_ = addDashPopupPanel(this, eng::Size(620, 560), getStringById(kTextTitle), kDimOpacityDefault);
    const std::string& collect = getStringById(kTextButton);
    addDashButton(
        panel_, "dream_dash/btn_complete.png", eng::Size(220, 90), "#43a047", collect, kTagClose,
        eng::Vec2(310, 90), [this](int tag) { press(tag); }, [this] { return !closing_; });
    return true;
}

// Needs panel_ from init. Call it once for a popup: another call restarts the slot count but
// leaves the earlier icons on the panel.
void LayerSaleDreamDashComplete::show(const std::vector<std::pair<int, int>>& goods) {
    slots_ = 0;
    const int count = static_cast<int>(goods.size());
    for (int i = 0; i < count; ++i) {
        const auto& [item, amount] = goods[i];
        eng::Node* icon = Inventory::createItemIcon(item, 1, 0, false);
        // A good without an icon is not counted in slots_, yet it still takes up its index in the
        // row, so its place stays empty.
        if (!icon) continue;
        for (eng::Node* child : icon->getChildren()) {
            if (child->getName() == "Text") child->setVisible(false);
        }
        const eng::Vec2 at = getRowItemPosition(eng::Vec2(310, 310), i, count, 140);
        icon->setScale(0.7f);
        icon->setPosition(at);
        panel_->addChild(icon, 2, "node_tool_" + std::to_string(i + 1));
        addDashLabel(panel_, "x" + std::to_string(amount), 30, at + eng::Vec2(0, -70));
        ++slots_;
    }
}

void LayerSaleDreamDashComplete::press(int tag) {
    // The check on closing_ keeps a second press from queuing the notification and the bonus call
    // again.
    if (tag != kTagClose || closing_) return;
    closing_ = true;
    playSoundEffect("yk_cli_equivalent");
    // After a third of a second the notification goes out first, then onDicePackClosed runs, and
    // the popup leaves last. The callback captures nothing, so it does not depend on the popup's
    // state.
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::CallFunc::create([] {
                                        eng::NotificationCenter::getInstance()->postNotification(
                                            LayerDreamDash::kDiceChanged);
                                        LayerDreamDash::onDicePackClosed();
                                    }),
                                    eng::RemoveSelf::create()));
}

}  // namespace qb
