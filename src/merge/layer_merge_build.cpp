/*
 * Shows one building stage per page and lets the player hand in finished items for the current
 * stage. showStage swaps the page, then buildCandidates fills the bar from the shared
 * ItemMergeBuildIcon::finishedItems and refresh updates the numbers, arrows and banner. When the
 * current stage is complete and its reward waits, refresh leads to offerReward, whose popup calls
 * back to move the view on. selectIndex_ is the page shown and index() the stage being built; they
 * differ while the player leafs through other pages.
 */
#include "merge/layer_merge_build.h"

#include <algorithm>
#include <string>

#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "level/layer_guide.h"
#include "merge/item_merge_build_icon.h"
#include "merge/layer_merge_build_help.h"
#include "merge/layer_merge_build_reward.h"
#include "merge/layer_merge_order.h"
#include "merge/layer_merge_over_view.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_building.h"
#include "merge/node_merge_item.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {

constexpr int kTextTitle = 426;
constexpr int kTextHint = 427;
constexpr int kTextBack = 428;
constexpr int kTextReward = 429;
constexpr int kTextDone = 434;
constexpr int kShownCandidates = 3;

const eng::Size kPanelSize(680, 1180);
const eng::Vec2 kBuildingBase(340, 400);
const eng::Vec2 kBarCentre(340, 215);
// The tallest page fills the view above the island; the first ones are drawn larger.
constexpr float kPageHeight = 540, kMaxPageScale = 1.5f;
const eng::Color4B kBrown(110, 60, 20, 255);

// Candidates k of n side by side, centred on the bar.
float candidateX(int k, int n) {
    // One candidate sits at 0, two at -100 and 100, three at -150, 0 and 150.
    if (n <= 1) return 0;
    if (n == 2) return k == 0 ? -100 : 100;
    return 150.0f * k - 150;
}

}  // namespace

LayerMergeBuild* LayerMergeBuild::create() { return eng::createAndInit<LayerMergeBuild>(); }

// The observer's lambda captures this, so it must not outlive the layer.
LayerMergeBuild::~LayerMergeBuild() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LayerMergeBuild::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    panel_ = buildMergePopup(this, kPanelSize, [this] { close(); });
    // The sky and the sea behind the building.
    auto* view = eng::Sprite::createWithSpriteFrame(
        mergeDrawnFrame("merge/build_view.png", 620, 660, [](eng::Canvas& cv) {
            cv.fill([](float x, float y) { return eng::sdf::roundedBox(x, y, 310, 330, 308, 328, 24); },
                    [](float, float y) {
                        // Rows up to y = 500 are sky and the remaining 160 are sea. Each blend
                        // runs from 0 to 1 over its own height, so y = 580 lies halfway through
                        // the sea: 80 / 160 = 0.5.
                        return y < 500 ? eng::Rgba::mix(eng::Rgba(0.55f, 0.82f, 0.98f),
                                                        eng::Rgba(0.85f, 0.95f, 1.0f), y / 500)
                                       : eng::Rgba::mix(eng::Rgba(0.2f, 0.62f, 0.85f),
                                                        eng::Rgba(0.14f, 0.48f, 0.75f), (y - 500) / 160);
                    },
                    1.5f);
            cv.fillSolid([](float x, float y) { return eng::sdf::circle(x, y, 520, 110, 46); },
                         eng::Rgba(1.0f, 0.92f, 0.5f), 2.0f);
        }));
    view->setPosition(eng::Vec2(kPanelSize.width / 2, 640));
    panel_->addChild(view, 0);

    title_ = makeMergeText(panel_, eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 55), 46, kBrown);
    setLocalizedText(title_, kTextTitle, eng::Size(440, 60));
    timeLeft_ = makeMergeText(panel_, eng::Vec2(kPanelSize.width / 2, kPanelSize.height - 100), 26, kBrown);
    timeLeft_->setName("TimeLeft");
    auto* rewardLabel = makeMergeText(panel_, eng::Vec2(105, 1025), 28, kBrown);
    setLocalizedText(rewardLabel, kTextReward, eng::Size(160, 36));
    reward_ = makeMergeText(panel_, eng::Vec2(300, 1025), 34, eng::Color4B(215, 130, 0, 255));
    reward_->setName("Reward");
    progress_ = makeMergeText(panel_, eng::Vec2(kPanelSize.width - 175, 1025), 36, kBrown);
    eng::ui::Button* overview = makeLabelButton("", eng::Size(72, 72), [this] { showOverview(); });
    overview->setName("ButtonOverview");
    overview->setPosition(eng::Vec2(kPanelSize.width - 70, 1025));
    auto* grid = eng::Sprite::createWithSpriteFrame(
        mergeDrawnFrame("merge/overview_icon.png", 44, 44, [](eng::Canvas& cv) {
            for (int i = 0; i < 4; ++i) {
                const float x = 12 + (i % 2) * 20, y = 12 + (i / 2) * 20;
                cv.fillSolid([x, y](float a, float b) { return eng::sdf::roundedBox(a, b, x, y, 8, 8, 2); },
                             eng::Rgba(1, 1, 1), 1.2f);
            }
        }));
    grid->setPosition(eng::Vec2(36, 38));
    overview->addChild(grid, 2);
    panel_->addChild(overview, 5);
    progress_->setName("Progress");

    eng::ui::Button* help = makeLabelButton("?", eng::Size(80, 80), [this] {
        if (getChildByName(LayerMergeBuildHelp::kName)) return;
        addChild(LayerMergeBuildHelp::create(), 10, LayerMergeBuildHelp::kName);
    });
    help->setName("ButtonHelp");
    help->setPosition(eng::Vec2(50, kPanelSize.height - 50));
    panel_->addChild(help, 5);
    // selectIndex_ is read at the press, not when the button is made, and showStage clamps the
    // result, so the arrows need no limits of their own.
    previous_ = makeLabelButton("<", eng::Size(80, 110), [this] { showStage(selectIndex_ - 1, false); });
    previous_->setName("ButtonPrevious");
    previous_->setPosition(eng::Vec2(48, 620));
    panel_->addChild(previous_, 5);
    next_ = makeLabelButton(">", eng::Size(80, 110), [this] { showStage(selectIndex_ + 1, false); });
    next_->setName("ButtonNext");
    next_->setPosition(eng::Vec2(kPanelSize.width - 48, 620));
    panel_->addChild(next_, 5);
    eng::ui::Button* back = makeLabelButton("", eng::Size(360, 90), [this] { close(); });
    back->setName("ButtonBack");
    back->setPosition(eng::Vec2(kPanelSize.width / 2, 75));
    setLocalizedText(back->getChildByName("Text"), kTextBack, eng::Size(310, 60));
    panel_->addChild(back, 5);

    auto* tray =
        eng::Sprite::createWithSpriteFrame(mergePanelFrame("merge/build_bar.png", eng::Size(600, 150)));
    tray->setPosition(kBarCentre);
    panel_->addChild(tray, 1);
    bar_ = eng::Node::create();
    bar_->setPosition(kBarCentre);
    panel_->addChild(bar_, 4, "Candidates");

    eng::NotificationCenter::getInstance()->addObserver(this, kItemFinished, [this] {
        // The list must be collected again before the bar is rebuilt, because buildCandidates only
        // reads it.
        ItemMergeBuildIcon::collectCandidates();
        buildCandidates();
        refresh();
    });
    schedule([this](float) { timeLeft_->setString(formatDuration(SceneMerge::getShownTimeLeft())); }, 1.0f,
             "buildTimeLeft");
    timeLeft_->setString(formatDuration(SceneMerge::getShownTimeLeft()));
    // Comes after the labels, arrows and bar are made, since buildCandidates and refresh use them.
    showStage(index(), true);
    if (!ItemMergeBuildIcon::finishedItems.empty())
        runAction(eng::Sequence::create(eng::DelayTime::create(0.583), eng::CallFunc::create([this] {
                                            // Looked up after the delay, because the bar may have
                                            // been rebuilt by then. With no candidate shown there
                                            // is no such child and the guide is skipped.
                                            eng::Node* first = bar_->getChildByName("Candidate0");
                                            if (LayerGuide::instance && first)
                                                LayerGuide::instance->tryShowMergeBuildReminder(first);
                                        })));
    return true;
}

void LayerMergeBuild::showStage(int stage, bool collect) {
    stage = std::clamp(stage, 0, kStages - 1);
    // A call for the page already shown does nothing, not even a refresh. The test of page_ lets
    // the first call through, when no page exists yet.
    if (stage == selectIndex_ && page_) return;
    if (page_) {
        eng::Node* old = page_;
        // The old page lives on for its half-second fade, so it gives up its name; a lookup of
        // "Page" then finds the new one.
        old->setName("");
        old->runAction(eng::Sequence::create(eng::FadeOut::create(0.5), eng::RemoveSelf::create()));
    }
    selectIndex_ = stage;
    // Leafing with the arrows or the overview passes false and reuses the list; the opening and a
    // claimed stage pass true.
    if (collect) ItemMergeBuildIcon::collectCandidates();
    buildPage();
    buildCandidates();
    refresh();
}

void LayerMergeBuild::buildPage() {
    // Fills finished for this stage, so it has to run before the building is created from it.
    loadFinished(selectIndex_);
    NodeMergeBuilding* building = NodeMergeBuilding::create(selectIndex_, finished);
    building->setPosition(kBuildingBase);
    // A height of 720 gives 540 / 720 = 0.75; a height of 300 would give 1.8 and is held at 1.5.
    const float scale = std::min(kMaxPageScale, kPageHeight / NodeMergeBuilding::heightUpTo(selectIndex_));
    building->setScale(scale);
    // The island keeps its size whatever the building's scale.
    if (eng::Node* ground = building->getChildByName("Ground")) ground->setScale(1.15f / scale);
    // Without cascading, the fades in and out would not reach the building's child pieces.
    building->setCascadeOpacityEnabled(true);
    building->setOpacity(0);
    building->runAction(eng::FadeIn::create(0.5));
    panel_->addChild(building, 2, "Page");
    page_ = building;
}

void LayerMergeBuild::buildCandidates() {
    bar_->removeAllChildren();
    const bool current = selectIndex_ == index();
    const std::vector<std::pair<int, int>>& items = ItemMergeBuildIcon::finishedItems;
    // Only the current stage takes items, so other pages show the hint even when there are
    // candidates.
    if (!current || items.empty()) {
        auto* hint = makeMergeText(bar_, eng::Vec2(0, 0), 26, kBrown);
        hint->setName("Hint");
        setLocalizedText(hint, kTextHint, 2);
        fitTextToBox(hint, eng::Size(540, 100));
        return;
    }
    const int n = std::min<int>(kShownCandidates, static_cast<int>(items.size()));
    for (int k = 0; k < n; ++k) {
        const auto [type, level] = items[k];
        // The captured k is a position in finishedItems, looked up again at the press. Buttons and
        // list match only as long as the bar is rebuilt after each change to the list.
        eng::ui::Button* slot = makeLabelButton("", eng::Size(120, 120), [this, k] { handInCandidate(k); });
        slot->setName("Candidate" + std::to_string(k));
        slot->setPosition(eng::Vec2(candidateX(k, n), 0));
        auto* picture = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(type, level));
        picture->setScale(0.72f);
        picture->setPosition(eng::Vec2(60, 62));
        slot->addChild(picture, 1, "Picture");
        bar_->addChild(slot);
    }
}

void LayerMergeBuild::handInCandidate(int k) {
    if (closing_ || selectIndex_ != index()) return;
    const std::vector<std::pair<int, int>>& items = ItemMergeBuildIcon::finishedItems;
    if (k < 0 || k >= static_cast<int>(items.size())) return;
    // Copies, not references: the picture still needs both values after handIn, when the list may
    // have been refilled.
    const auto [type, level] = items[k];
    const int position = openPosition(type, level);
    // The start point is taken before the hand-in, since a rebuild of the bar removes the slot. A
    // missing slot falls back to the centre of the bar.
    eng::Node* slot = bar_->getChildByName("Candidate" + std::to_string(k));
    const eng::Vec2 from =
        slot ? panel_->convertToNodeSpace(slot->convertToWorldSpace(eng::Vec2(60, 62))) : kBarCentre;
    // The item leaves the board or storage and the stage is written now; the flight only shows it.
    if (position < 0 || !handIn(position, LayerMergeOrder::takeOwnedItem)) {
        // Reached when the item fits no open position or the hand-in fails; the list is then
        // collected anew. With a negative position handIn is not called at all.
        ItemMergeBuildIcon::collectCandidates();
        buildCandidates();
        refresh();
        return;
    }
    playSoundEffect("yk_ope_in_place");
    auto* building = static_cast<NodeMergeBuilding*>(page_);
    eng::Node* piece = building->piece(position);
    const eng::Vec2 to = piece
                             ? panel_->convertToNodeSpace(building->convertToWorldSpace(piece->getPosition()))
                             : kBuildingBase;
    auto* copy = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(type, level));
    copy->setScale(0.6f);
    copy->setPosition(from);
    panel_->addChild(copy, 6);
    // The piece stays hidden during the flight. The callback marks it as handed in after 0.7
    // seconds, when the longer branch of the spawn (0.5 + 0.2) ends.
    if (piece) piece->setOpacity(0);
    copy->runAction(eng::Sequence::create(
        eng::Spawn::create(
            eng::JumpTo::create(0.6, to, 200, 1),
            eng::Sequence::create(eng::DelayTime::create(0.5), eng::ScaleTo::create(0.2, 0.0f))),
        eng::CallFunc::create([this, building, position] {
            building->setHandedIn(position, true);
            if (LayerGuide::instance) LayerGuide::instance->tryShowMergeBuildReward(reward_);
        }),
        eng::RemoveSelf::create()));
}

void LayerMergeBuild::refresh() {
    const int page = std::clamp(selectIndex_, 0, kStages - 1);
    reward_->setString(TextTable::formatThousands(rewardCoins[page]));
    const int done = countFinished(page);
    progress_->setString(std::to_string(done) + "/" + std::to_string(counts[page]));
    previous_->setVisible(page > 0);
    next_->setVisible(page < kStages - 1);
    eng::Node* sign = panel_->getChildByName("Finished");
    const bool complete = done >= counts[page];
    // The banner's own presence tells whether it was drawn, so repeated calls do not stack it. It
    // is taken down when the page shown is incomplete.
    if (complete && !sign) {
        auto* banner = eng::Sprite::createWithSpriteFrame(
            mergePanelFrame("merge/build_done.png", eng::Size(360, 80), "button"));
        banner->setPosition(eng::Vec2(kPanelSize.width / 2, 880));
        auto* text = makeMergeText(banner, eng::Vec2(180, 42), 36, eng::Color4B(255, 255, 255, 255));
        setLocalizedText(text, kTextDone, eng::Size(320, 56));
        panel_->addChild(banner, 5, "Finished");
    } else if (!complete && sign) {
        sign->removeFromParent();
    }
    // Several refreshes within the third of a second each queue an offer; offerReward tests again
    // when its turn comes, so a second popup is not opened over the first.
    if (complete && page == index() && rewardWaiting())
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3),
                                        eng::CallFunc::create([this] { offerReward(); })));
}

void LayerMergeBuild::offerReward() {
    if (closing_ || getChildByName(LayerMergeBuildReward::kName) || !rewardWaiting()) return;
    LayerMergeBuildReward* popup = LayerMergeBuildReward::create(rewardCoins[index()]);
    popup->setCoinsTarget(target_);
    // An advance means that index() has moved on, so the new stage's page is shown with a fresh
    // list; otherwise only the figures are redrawn.
    popup->onClaimed = [this](bool advanced) {
        if (advanced)
            showStage(index(), true);
        else
            refresh();
    };
    addChild(popup, 10, LayerMergeBuildReward::kName);
}

void LayerMergeBuild::showOverview() {
    if (closing_ || getChildByName(LayerMergeOverView::kName)) return;
    LayerMergeOverView* overview = LayerMergeOverView::create(selectIndex_);
    overview->onPicked = [this](int stage) { showStage(stage, false); };
    addChild(overview, 10, LayerMergeOverView::kName);
}

void LayerMergeBuild::close() {
    if (closing_) return;
    // Blocks hand-ins, the reward, the overview and a second close during the third of a second
    // before the layer is removed.
    closing_ = true;
    playSoundEffect("yk_for_short");
    runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::RemoveSelf::create()));
}

}  // namespace qb
