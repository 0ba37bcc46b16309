/*
 * Shows the dream dash rules as a popup: init plays the opening sound, adds a titled panel, then
 * the help body, which gets the close tag and closing_.
 */
#include "events/boards/layer_dream_dash_help.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "events/boards/dream_dash_art.h"

namespace qb {

namespace {
constexpr int kTextTitle = 328;
}  // namespace

LayerDreamDashHelp* LayerDreamDashHelp::create() { return eng::createAndInit<LayerDreamDashHelp>(); }

bool LayerDreamDashHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    eng::Node* panel =
        addDashPopupPanel(this, eng::Size(620, 640), getStringById(kTextTitle), kDimOpacityMessage);
    // The body is laid on panel, so the panel must exist first.
    addDashHelpBody(this, panel, {558, 559, 560}, 26, 480, 140, kTagClose, eng::Vec2(590, 610), closing_);
    return true;
}

}  // namespace qb
