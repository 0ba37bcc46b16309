/*
 * Shows the coins earned by a finished build stage and pays them on request. The amount passed to
 * create() is for display; claim() has LayerMergeBuild credit the stage's own reward and move the
 * build on, then starts the coin flight, reports through onClaimed and removes the popup. The
 * flight target and onClaimed have to be set before claim() runs, as it reads both at once.
 */
#include "merge/layer_merge_build_reward.h"

#include <string>

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "merge/layer_merge_build.h"
#include "merge/merge_popup.h"

namespace qb {

namespace {

constexpr int kTextTitle = 434;
constexpr int kTextLine = 435;
constexpr int kTextCoins = 436;
constexpr int kTextClaim = 437;
const eng::Size kPanelSize(560, 520);

// A heap of gold coins.
void paintCoins(eng::Canvas& cv) {
    // Rows of three, two and one coin; later coins paint over earlier ones. With radii 30 and 22
    // the heap spans x 30 to 170 and y 30 to 136, inside the 200 by 150 picture.
    const float xs[6] = {60, 100, 140, 80, 120, 100}, ys[6] = {110, 114, 110, 80, 82, 52};
    for (int i = 0; i < 6; ++i) {
        const float x = xs[i], y = ys[i];
        cv.fillSolid([=](float a, float b) { return eng::sdf::ellipse(a, b, x, y, 30, 22); },
                     eng::Rgba(0.62f, 0.42f, 0.05f), 1.5f);
        // Smaller by 3 and shifted by 2, so the dark ellipse stays visible as a rim 3 wide at the
        // sides, 1 at one edge and 5 at the opposite one.
        cv.fillSolid([=](float a, float b) { return eng::sdf::ellipse(a, b, x, y - 2, 27, 19); },
                     eng::Rgba(1.0f, 0.8f, 0.2f), 1.5f);
        cv.fillSolid([=](float a, float b) { return eng::sdf::ellipse(a, b, x - 6, y - 8, 9, 5); },
                     eng::Rgba(1.0f, 0.95f, 0.7f), 2.0f);
    }
}

}  // namespace

LayerMergeBuildReward* LayerMergeBuildReward::create(int coins) {
    return eng::createWith<LayerMergeBuildReward>([&](LayerMergeBuildReward& layer) {
        // Must be set before init(), which formats the amount text from it.
        layer.coins_ = coins;
        return layer.init();
    });
}

bool LayerMergeBuildReward::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_unm_many_to_many");
    // Only the claim closes it: the reward is not left behind by accident.
    eng::Node* panel = buildMergePopup(this, kPanelSize, [this] { claim(); });
    // The popup's close callback also runs claim(), so hiding the button removes a second control
    // without opening a way to close unpaid.
    if (eng::Node* close = panel->getChildByName("ButtonClose")) close->setVisible(false);
    const eng::Color4B brown(110, 60, 20, 255);
    setLocalizedText(makeMergeText(panel, eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 55), 46, brown),
                     kTextTitle, eng::Size(480, 60));
    setLocalizedText(
        makeMergeText(panel, eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 115), 28, brown), kTextLine,
        eng::Size(480, 40));
    auto* heap =
        eng::Sprite::createWithSpriteFrame(mergeDrawnFrame("merge/build_coins.png", 200, 150, paintCoins));
    heap->setPosition(eng::Vec2(kPanelSize.width / 2, 275));
    heap->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.6, 1.06f), eng::ScaleTo::create(0.6, 1.0f))));
    panel->addChild(heap, 1);
    auto* amount =
        makeMergeText(panel, eng::Vec2(kPanelSize.width / 2, 175), 44, eng::Color4B(230, 150, 0, 255));
    amount->setName("Amount");
    setLocalizedText(amount, TextTable::formatThousands(coins_) + " " + getStringById(kTextCoins));
    fitTextToBox(amount, eng::Size(460, 60));
    eng::ui::Button* button = makeLabelButton("", eng::Size(280, 96), [this] { claim(); });
    button->setName("ButtonClaim");
    button->setPosition(eng::Vec2(kPanelSize.width / 2, 75));
    setLocalizedText(button->getChildByName("Text"), kTextClaim, eng::Size(240, 60));
    panel->addChild(button, 3);
    return true;
}

void LayerMergeBuildReward::claim() {
    // The popup lives on for a third of a second after the claim; without this guard a second tap
    // would run onClaimed again and could claim a following stage that is already complete.
    if (claimed_) return;
    claimed_ = true;
    // Read before claimReward(), which moves the index. Claiming stage 1 pays 20000 and leaves
    // index 2, so advanced is true; stage 4 stays at 4 and gives false.
    const int stage = LayerMergeBuild::index();
    const int paid = LayerMergeBuild::claimReward();
    playSoundEffect("yk_for_short");
    const eng::Vec2 from(360, isTallScreen() ? 720 : 640);
    // Credited above; the running scene shows the coins so the flight outlives this popup.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene(); scene && paid > 0)
        ItemCoins::playCoinsFlyDisplay(scene, from, target_, paid);
    const bool advanced = LayerMergeBuild::index() != stage;
    if (onClaimed) onClaimed(advanced);
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
}

}  // namespace qb
