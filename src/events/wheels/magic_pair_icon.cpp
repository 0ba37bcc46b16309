#include "events/wheels/magic_pair_icon.h"

#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/scene/label.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_board.h"
#include "events/wheels/magic_pair_art.h"
#include "home/scene_home.h"

namespace qb {

MagicPairIcon* MagicPairIcon::create() { return eng::createAndInit<MagicPairIcon>(); }

void MagicPairIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    home_ = home;
    eng::Node* cards = eng::Node::create();
    eng::Node* back = magic_pair_art::cardBack();
    back->setRotation(-12);
    back->setPosition(eng::Vec2(-10, 0));
    cards->addChild(back);
    eng::Node* face = magic_pair_art::cardFace(0);
    face->setRotation(10);
    face->setPosition(eng::Vec2(12, -2));
    cards->addChild(face);
    cards->setScale(0.42f);
    parts_ = board_ui::homeIcon(place, 0x7b2cbf, cards, [this] { onTouch(); });
    if (home) home->addChild(this, 0, kName);
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "magic_pair_icon_refresh");
}

void MagicPairIcon::refresh() {
    const int left = LayerMagicPair::getTimeLeft();
    if (place_) place_->setVisible(left >= 0);
    if (left < 0) return;
    parts_.time->setString(formatDuration(left));
    const bool enough = LayerMagicPair::hasEnoughTickets();
    parts_.badge->setVisible(enough);
    if (enough)
        parts_.badgeText->setString(std::to_string(static_cast<int>(LayerMagicPair::planTickets().playable)));
}

void MagicPairIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    if (!home_ || home_->getChildByName(LayerMagicPair::kName) ||
        home_->getChildByName(LayerMagicPairBoard::kName))
        return;
    if (auto* scene = dynamic_cast<SceneHome*>(home_)) {
        scene->addPopup(LayerMagicPair::create(), LayerMagicPair::kName);
    } else {
        home_->addChild(LayerMagicPair::create(), 1, LayerMagicPair::kName);
    }
}

}  // namespace qb
