/*
 * Shows the farm pass on the home screen: step progress as a bar and text, and the number of
 * collectable rewards on a badge. There is no timer here; the icon changes when
 * LayerFarmPass::kIconChanged is posted, so a change in the pass shows up with that notice.
 * attachTo creates the parts that refresh fills in, and a tap asks the home scene for the pass
 * layer.
 */
#include "events/passes/farm_pass_icon.h"

#include <cmath>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "events/boards/board_art.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/pass_ui.h"
#include "formats/name_table.h"
#include "home/layer_chest_reward.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextSeasonOver = 142;
constexpr const char* kIconGlow = "hon_beautiful/hon_guess/Cross_light_icon/Cross_light_icon.skel";

// A flower: petals round a golden heart.
eng::Node* flower() {
    eng::Node* picture = eng::Node::create();
    for (int i = 0; i < 6; ++i) {
        eng::Sprite* petal = board_art::disc(0xff8fab, 26);
        // Steps of 60 degrees on a circle of radius 16, raised by 4: petal 0 sits at (16, 4) and
        // petal 3 at (-16, 4). The heart is centred on the same point and added later, so it
        // covers the petals' inner edges.
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        petal->setPosition(eng::Vec2(16 * std::cos(a), 16 * std::sin(a) + 4));
        picture->addChild(petal);
    }
    eng::Sprite* heart = board_art::disc(0xffd60a, 24);
    heart->setPosition(eng::Vec2(0, 4));
    picture->addChild(heart);
    eng::Sprite* leaf = board_art::disc(0x52b788, 18);
    leaf->setPosition(eng::Vec2(-14, -24));
    // The negative z-order puts the leaf behind the petals.
    picture->addChild(leaf, -1);
    return picture;
}

}  // namespace

FarmPassIcon* FarmPassIcon::create() { return eng::createAndInit<FarmPassIcon>(); }

// The observer's callback captures this and must go when the icon does.
FarmPassIcon::~FarmPassIcon() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void FarmPassIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    place->setVisible(LayerFarmPass::isUnlocked());
    parts_ = board_ui::homeIcon(place, 0x52b788, flower(), [this] { onTouch(); });
    // The glow is optional: if it cannot be created, the icon works without it.
    if (eng::SkeletonAnimation* light =
            eng::SkeletonAnimation::createWithFile(kIconGlow, atlasOf(kIconGlow), 0.9f)) {
        light->setPosition(eng::Vec2(48, 48));
        light->setAnimation(0, "animation", true);
        parts_.button->addChild(light, -1, "light");
    }
    // The bar takes the countdown's place: the pass has no end time.
    bar_ = pass_ui::progressBar(92, 24);
    bar_->setPosition(eng::Vec2(0, -46));
    place->addChild(bar_, 1);
    // The bar is at z-order 1, so the text goes to 2 to be drawn over it.
    parts_.time->setLocalZOrder(2);
    if (home) home->addChild(this, 0, getNameTableEntry(kNameEntry));
    eng::NotificationCenter::getInstance()->addObserver(this, LayerFarmPass::kIconChanged,
                                                        [this] { refresh(); });
    // Runs after bar_ is set, because refresh passes it on without a test.
    refresh();
}

void FarmPassIcon::refresh() {
    if (place_) place_->setVisible(LayerFarmPass::isUnlocked());
    // Progress is counted in tenths of a step: 7 gives the text "7/10" and a bar at 70 percent.
    const int b = LayerFarmPass::stepProgress();
    if (LayerFarmPass::isSeasonOver()) {
        setLocalizedText(parts_.time, kTextSeasonOver);
        fitTextToBox(parts_.time, eng::Size(100, 26));
    } else {
        // Undoes the scale that fitting the season-over text may have left on this shared label.
        parts_.time->setScale(1.0f);
        setLocalizedText(parts_.time, std::to_string(b) + "/10");
    }
    pass_ui::setBarPercent(bar_, static_cast<float>(b * 10));
    parts_.badgeText->setString(std::to_string(LayerFarmPass::countCollectableRewards()));
    // The number is written even when the badge is hidden.
    parts_.badge->setVisible(LayerFarmPass::hasUncollectedReward());
}

// Reads the label itself, so once the season is over this is the season-over text. It needs
// attachTo to have run.
const std::string& FarmPassIcon::progressText() const { return parts_.time->getString(); }

void FarmPassIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    SceneHome::showLayer(LayerFarmPass::kLayerId);
}

}  // namespace qb
