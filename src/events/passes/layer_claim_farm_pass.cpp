/*
 * Builds the popup shown at a farm pass season's end and makes both of its buttons do one and the
 * same thing. init() lays out the panel, texts, stars and buttons; either button calls onButton(),
 * which stores the answered flag and opens the farm pass. That stored flag is the link between the
 * two screens: LayerFarmPass reads it on its own close and then starts the next season.
 */
#include "events/passes/layer_claim_farm_pass.h"

#include <string>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/pass_ui.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextTitle = 138, kTextMessage = 139, kTextClaim = 140;
constexpr int kTagClose = 0, kTagClaim = 1;
}  // namespace

LayerClaimFarmPass* LayerClaimFarmPass::create() { return eng::createAndInit<LayerClaimFarmPass>(); }

bool LayerClaimFarmPass::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* root =
        pass_ui::openScreen(this, "yk_wor_must", 0x5a8f3c, eng::Size(600, 560), eng::Vec2(360, 660));
    eng::Sprite* inner = board_art::panel(0xf1e4c3, 540, 290);
    inner->setPosition(eng::Vec2(360, 680));
    root->addChild(inner);

    eng::Label* title = board_ui::text(kTextTitle, 40, eng::Size(440, 64), eng::Color3B(255, 240, 170));
    title->setPosition(eng::Vec2(360, 880));
    root->addChild(title, 1);
    eng::Label* message = board_ui::text(std::string(), 26, eng::Color3B(90, 60, 30));
    // A fully transparent outline of width 0 keeps the dark text plain on the light panel.
    message->enableOutline(eng::Color4B(0, 0, 0, 0), 0);
    setLocalizedText(message, kTextMessage, 5);
    fitTextToBox(message, eng::Size(500, 260));
    message->setPosition(eng::Vec2(360, 680));
    root->addChild(message, 1);
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* star = board_art::star();
        star->setScale(i == 1 ? 0.45f : 0.32f);
        // The stars stand at x 290, 360 and 430, the larger middle one 15 higher.
        star->setPosition(eng::Vec2(290.0f + 70.0f * static_cast<float>(i), i == 1 ? 955.0f : 940.0f));
        root->addChild(star, 1);
    }
    eng::ui::Button* close = board_ui::button("X", eng::Size(76, 76), [this] { onButton(kTagClose); });
    close->setPosition(eng::Vec2(630, 910));
    root->addChild(close, 2);
    eng::ui::Button* claim =
        board_ui::button(kTextClaim, eng::Size(280, 96), [this] { onButton(kTagClaim); });
    claim->setPosition(eng::Vec2(360, 455));
    root->addChild(claim, 2);

    return true;
}

// The tag is ignored, so X answers the season just as the claim button does. After the first tap
// closing_ stays true, so a second tap during the closing can't open the pass again.
void LayerClaimFarmPass::onButton(int) {
    if (closing_) return;
    closing_ = true;
    pass_ui::closeScreen(this, false);
    LayerFarmPass::setSeasonClaimed(true);
    SceneHome::showLayer(LayerFarmPass::kLayerId);
}

}  // namespace qb
