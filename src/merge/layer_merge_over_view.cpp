/*
 * Lays out one tappable cell per stage, with a small building and a count of finished items.
 * Stages before the current one are drawn as complete without loading anything, while the others
 * have their flags loaded through LayerMergeBuild. A tap on a cell and the popup's close control
 * both end in pick(), which reports the choice at most once and then removes the layer.
 */
#include "merge/layer_merge_over_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "merge/layer_merge_build.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_building.h"

namespace qb {

namespace {

constexpr int kTextTitle = 433;
const eng::Size kPanelSize(660, 900);
const eng::Size kCellSize(190, 300);
const eng::Color4B kBrown(110, 60, 20, 255);

}  // namespace

LayerMergeOverView* LayerMergeOverView::create(int shownStage) {
    return eng::createWith<LayerMergeOverView>([&](LayerMergeOverView& layer) {
        // Has to be set before init(), which compares it with each stage to choose the highlighted
        // frame.
        layer.shown_ = shownStage;
        return layer.init();
    });
}

bool LayerMergeOverView::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    eng::Node* panel = buildMergePopup(this, kPanelSize, [this] { pick(-1); });
    setLocalizedText(
        makeMergeText(panel, eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 55), 44, kBrown), kTextTitle,
        eng::Size(460, 56));
    const int current = LayerMergeBuild::index();
    // Three stages on the upper row, two below; each shows the resort as that stage finishes it.
    for (int stage = 0; stage < LayerMergeBuild::kStages; ++stage) {
        // The upper row has its centres at x = 120, 330 and 540, the lower one at 225 and 435, so
        // the two lower cells sit between the upper three.
        const int row = stage < 3 ? 0 : 1, column = stage < 3 ? stage : stage - 3;
        const float x = row == 0 ? 120 + column * 210 : 225 + column * 210;
        const float y = row == 0 ? kPanelSize.height - 270 : kPanelSize.height - 620;
        eng::ui::Button* cell = eng::ui::Button::create();
        // Keeps the button at the size set next instead of letting its content decide.
        cell->ignoreContentAdaptWithSize(false);
        cell->setContentSize(kCellSize);
        cell->setName("Stage" + std::to_string(stage));
        cell->setPosition(eng::Vec2(x, y));
        bindPressConvention(cell, [this, stage] { pick(stage); });
        auto* back = eng::Sprite::createWithSpriteFrame(
            mergePanelFrame(stage == shown_ ? "merge/overview_cell_shown.png" : "merge/overview_cell.png",
                            kCellSize, stage == shown_ ? "button" : "panel"));
        back->setPosition(eng::Vec2(kCellSize.width / 2, kCellSize.height / 2));
        cell->addChild(back, -1);
        std::array<bool, LayerMergeBuild::kMaxItems> flags;
        if (stage < current) {
            flags.fill(true);
        } else {
            // loadFinished() fills an array shared by all stages, so the flags are copied before
            // the next pass loads over them.
            LayerMergeBuild::loadFinished(stage);
            flags = LayerMergeBuild::finished;
        }
        NodeMergeBuilding* building = NodeMergeBuilding::create(stage, flags);
        // Buildings up to 500 high are drawn at 0.4; taller ones shrink to fit 200, so a height of
        // 1000 gives 0.2.
        const float scale = std::min(0.4f, 200 / NodeMergeBuilding::heightUpTo(stage));
        building->setScale(scale);
        // Cancels the building's own scale so that the ground appears at 0.3 in every cell: at 0.2
        // it gets 1.5, and 1.5 * 0.2 = 0.3.
        if (eng::Node* ground = building->getChildByName("Ground")) ground->setScale(0.3f / scale);
        building->setPosition(eng::Vec2(kCellSize.width / 2, 70));
        cell->addChild(building);
        eng::ui::Text* progress = makeMergeText(cell, eng::Vec2(kCellSize.width / 2, 32), 28, kBrown);
        const int count = LayerMergeBuild::countOf(stage);
        const int done = stage < current ? count : LayerMergeBuild::countFinished(stage);
        progress->setString(std::to_string(done) + "/" + std::to_string(count));
        panel->addChild(cell, 2);
    }
    return true;
}

void LayerMergeOverView::pick(int stage) {
    if (closing_) return;
    // Set before the callback, so that a pick made from inside it, or a second tap, does nothing.
    closing_ = true;
    if (stage >= 0 && onPicked) onPicked(stage);
    playSoundEffect("yk_wri_candidate");
    // The layer disappears at once but stays in the tree until the delay has passed; onPicked has
    // already run by then.
    setVisible(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.117), eng::RemoveSelf::create()));
}

}  // namespace qb
