/*
 * Credits the rewards of a claim and then plays them as icons flying off the screen. The caller
 * creates the popup, gives it a parent, adds the rewards and calls show. For each item show makes
 * an icon in the panel and a hidden twin in the parent, held at the same index in icons_ and
 * copies_. fly then sends the twins off one by one, and the landing of the last closes the popup.
 */
#include "events/passes/layer_multi_items.h"

#include <algorithm>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/passes/layer_farm_pass.h"
#include "events/passes/pass_ui.h"
#include "formats/name_table.h"

namespace qb {

namespace {

constexpr float kIconScale = 0.8f;
// Two rows stand only 70 apart: their icons shrink so that they do not overlap.
constexpr float kTwoRowScale = 0.55f;
constexpr float kLandedScale = 0.3f;
constexpr float kRowY = 35;
// Lowers the icons to leave room for the stars: a single row stands at y -65, two rows at -30 and
// -100.
constexpr float kDrop = -65;
constexpr int kPerRow = 6;
constexpr int kCopyZ = 5;
constexpr float kPanelWidth = 700, kPanelHeight = 420;

}  // namespace

LayerMultiItems* LayerMultiItems::create() { return eng::createAndInit<LayerMultiItems>(); }

bool LayerMultiItems::init() {
    if (!eng::Layer::init()) return false;
    // Sound and scale-in start here, so they belong to creation and not to show.
    eng::Node* root = pass_ui::openScreen(this, "yk_tai_calendar", 0x2d6a4f,
                                          eng::Size(kPanelWidth, kPanelHeight), eng::Vec2(360, 640));
    // The icons' space is centred on the panel.
    eng::Node* centre = eng::Node::create();
    centre->setPosition(eng::Vec2(360, 640));
    root->addChild(centre, 1);
    // panel_ is this empty centre node, not the drawn frame; getItemPosition gives offsets from
    // it.
    panel_ = centre;

    eng::Node* title = eng::Node::create();
    title->setPosition(eng::Vec2(0, 150));
    centre->addChild(title, 1);
    // The title picture in every language: the shared title text reads "Purchase complete", which a
    // pass reward is not.
    eng::Node* image = eng::Node::create();
    image->setName("Image");
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* star = board_art::star();
        star->setScale(i == 1 ? 0.5f : 0.38f);
        star->setPosition(eng::Vec2(70.0f * static_cast<float>(i - 1), i == 1 ? 12.0f : 0.0f));
        image->addChild(star);
    }
    title->addChild(image);
    return true;
}

void LayerMultiItems::addItem(int item, int amount) {
    // After show the icons are laid out, so a late reward is refused as a whole: neither credited
    // nor counted.
    if (item < 0 || item >= kItemCount || amount < 1 || shown_) return;
    // Stored now: the popup's flight only shows it.
    Inventory::addItem(item, amount);
    counts_[item] += amount;
}

int LayerMultiItems::getAmount(int item) const { return item >= 0 && item < kItemCount ? counts_[item] : 0; }

// Counts different items, not amounts: five of item 3 and one of item 14 make 2.
int LayerMultiItems::shownCount() const {
    int n = 0;
    for (int c : counts_) n += c >= 1 ? 1 : 0;
    return n;
}

// Up to six icons are centred in one row: three stand at x -120, 0 and 120. With eight, the first
// six run from -300 to 300 and the other two stand below at -60 and 60.
eng::Vec2 LayerMultiItems::getItemPosition(int k, int n) {
    eng::Vec2 p;
    if (n <= kPerRow) {
        p = eng::Vec2(kSpacing * (static_cast<float>(k) - static_cast<float>(n - 1) / 2), 0);
    } else if (k < kPerRow) {
        p = eng::Vec2(kSpacing * static_cast<float>(k) - 300, kRowY);
    } else {
        const int j = k - kPerRow, m = n - kPerRow;
        p = eng::Vec2(kSpacing * (static_cast<float>(j) - static_cast<float>(m - 1) / 2), -kRowY);
    }
    return p + eng::Vec2(0, kDrop);
}

eng::Vec2 LayerMultiItems::flyTarget() { return eng::Vec2(62.8f, isTallScreen() ? 1318.0f : 1158.0f); }

void LayerMultiItems::show() {
    if (shown_) return;
    shown_ = true;
    const int n = shownCount();
    // The copies need a parent to fly in. The popup may be destroyed by its removal, so nothing of
    // it is touched afterwards.
    if (n == 0 || !getParent()) {
        finished_ = true;
        removeFromParent();
        return;
    }
    eng::Node* parent = getParent();
    int k = 0;
    for (int item = 0; item < kItemCount; ++item) {
        if (counts_[item] < 1) continue;
        eng::Node* icon = Inventory::createGlowingItemIcon(item, counts_[item], 5, true);
        eng::Node* copy = Inventory::createGlowingItemIcon(item, counts_[item], 5, true);
        // An empty node stands in for a missing icon, so both lists keep equal length and the
        // landing of the last copy still closes the popup.
        if (!icon) icon = eng::Node::create();
        if (!copy) copy = eng::Node::create();
        icon->setScale(n > kPerRow ? kTwoRowScale : kIconScale);
        icon->setPosition(getItemPosition(k, n));
        panel_->addChild(icon, 0, "item");
        copy->setVisible(false);
        // Above the popup, whatever z its caller gave it.
        parent->addChild(copy, std::max(kCopyZ, getLocalZOrder() + 2));
        icons_.push_back(icon);
        copies_.push_back(copy);
        ++k;
    }
    // The wait outlasts the scale-in of a third of a second, so fly reads the icons' places at
    // full size.
    board_ui::after(this, kFlyAfter, [this] { fly(); });
}

void LayerMultiItems::fly() {
    const eng::Vec2 target = flyTarget();
    for (size_t k = 0; k < copies_.size(); ++k) {
        eng::Node* copy = copies_[k];
        eng::Node* parent = copy->getParent();
        // Icon and copy have different parents, so the place goes through world space.
        const eng::Vec2 from = parent->convertToNodeSpace(icons_[k]->convertToWorldSpace(eng::Vec2::ZERO));
        const eng::Vec2 to = parent->convertToNodeSpace(target);
        copy->setPosition(from);
        copy->setScale(icons_[k]->getScale());
        eng::BezierConfig path;
        path.controlPoint_1 = Inventory::getFlyControlPoint(from, to);
        path.controlPoint_2 = path.controlPoint_1;
        path.endPosition = to;
        const int index = static_cast<int>(k);
        // Each copy holds the popup until it lands, whoever removes the popup meanwhile.
        eng::RefPtr<LayerMultiItems> self(this);
        // Copy k starts k tenths of a second late and all flights last equally long, so they land
        // in index order, as onLanded expects.
        copy->runAction(eng::Sequence::create(
            eng::DelayTime::create(kFlyGap * static_cast<float>(k)), eng::CallFunc::create([self, index] {
                playSoundEffect("yk_ope_in_place");
                // The panel icon vanishes just as its copy is shown, which looks like one icon
                // lifting off.
                self->icons_[index]->setVisible(false);
            }),
            eng::Show::create(),
            eng::Spawn::create(eng::BezierTo::create(kFlySeconds, path),
                               eng::ScaleTo::create(kFlySeconds, kLandedScale)),
            eng::CallFunc::create([self, index] { self->onLanded(index); }), eng::RemoveSelf::create()));
    }
}

void LayerMultiItems::onLanded(int k) {
    // Earlier landings change nothing; the last index ends the popup, and finished_ keeps that to
    // one time.
    if (k + 1 != static_cast<int>(copies_.size()) || finished_) return;
    finished_ = true;
    eng::Node* parent = getParent();
    pass_ui::closeScreen(this, false);
    if (!parent) return;
    // Looks for the farm pass among the popup's siblings; beside another layer the cast gives null
    // and nothing is refreshed.
    if (auto* pass = dynamic_cast<LayerFarmPass*>(
            parent->getChildByName(getNameTableEntry(LayerFarmPass::kNameEntry))))
        pass->refresh();
}

}  // namespace qb
