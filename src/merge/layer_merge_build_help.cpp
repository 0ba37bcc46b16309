/*
 * Fills a popup that explains the build: a sample item beside a partly finished building, above
 * three lines of text. init() sets everything up once; after that the code only handles closing,
 * which plays a sound and removes the layer after a delay.
 */
#include "merge/layer_merge_build_help.h"

#include <array>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_building.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

constexpr int kTextTitle = 409;
constexpr int kTextLines[3] = {430, 431, 432};
const eng::Size kPanelSize(600, 760);

}  // namespace

LayerMergeBuildHelp* LayerMergeBuildHelp::create() { return eng::createAndInit<LayerMergeBuildHelp>(); }

bool LayerMergeBuildHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    eng::Node* panel = buildMergePopup(this, kPanelSize, [this] {
        // The layer stays up for a third of a second after closing starts, so the callback can
        // arrive again; the flag stops a second sound and a second removal.
        if (closing_) return;
        closing_ = true;
        playSoundEffect("yk_wri_candidate");
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
    });
    auto* title = eng::ui::Text::create("", kWestFont, 40);
    setLocalizedText(title, kTextTitle);
    title->setTextColor(eng::Color4B(150, 80, 20, 255));
    title->setPosition(eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 50));
    panel->addChild(title);
    // An item on its way into the first floor of the resort.
    std::array<bool, 29> half{};
    // Sets 7 of the 13 positions stage 0 has. The array is local, so the player's stored flags are
    // not loaded for this sample.
    for (int i = 0; i < 7; ++i) half[i] = true;
    NodeMergeBuilding* building = NodeMergeBuilding::create(0, half);
    building->setScale(0.6f);
    building->setPosition(eng::Vec2(kPanelSize.width / 2 + 60, kPanelSize.height - 250));
    panel->addChild(building);
    auto* item = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(3, 7));
    item->setScale(0.6f);
    item->setPosition(eng::Vec2(110, kPanelSize.height - 200));
    panel->addChild(item);
    for (int i = 0; i < 3; ++i) {
        auto* line = eng::ui::Text::create("", kWestFont, 26);
        setLocalizedText(line, kTextLines[i], 3);
        fitTextToBox(line, eng::Size(kPanelSize.width - 70, 110));
        line->setTextColor(eng::Color4B(90, 50, 20, 255));
        // Centres fall at y 400, 275 and 150; boxes 110 high at a step of 125 leave a gap of 15.
        line->setPosition(eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 360 - i * 125));
        panel->addChild(line);
    }
    return true;
}

}  // namespace qb
