/*
 * Ties the shared list of hand-in candidates to the button that shows it. A board change makes the
 * icon gather the list again; if its length changed, a notification goes out, and onItemFinished()
 * hops the button for a gain and redraws it. The list is static and outlives any single icon,
 * while shownCandidates_ holds the length this icon last showed. create() runs init(), and
 * setRootNode() must follow before the icon listens or can open the build popup.
 */
#include "merge/item_merge_build_icon.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "level/layer_guide.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_storage.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_building.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

constexpr int kTextTitle = 425;

}  // namespace

std::vector<std::pair<int, int>> ItemMergeBuildIcon::finishedItems;

void ItemMergeBuildIcon::collectCandidates() {
    // Posting below reaches observers that collect again; one gathering at a time is enough.
    static bool collecting = false;
    if (collecting) return;
    collecting = true;
    // Only lengths are compared, so swapping one candidate for another posts nothing. The icon's
    // own callers therefore refresh after gathering, whether or not a notification went out.
    const size_t before = finishedItems.size();
    finishedItems.clear();
    LayerMergeBoard::collectNeededItems();
    std::vector<MergeOwnedItem> stored;
    LayerMergeStorage::appendOwnedItems(stored);
    for (const MergeOwnedItem& item : stored) offerItem(item.type, item.level);
    if (finishedItems.size() != before)
        eng::NotificationCenter::getInstance()->postNotification(LayerMergeBuild::kItemFinished);
    // Cleared only after the post: an icon reached by that notification calls in here again,
    // returns at once and works with the list just completed.
    collecting = false;
}

// Equal items share one entry, so three copies of a needed item still count as one candidate.
void ItemMergeBuildIcon::offerItem(int type, int level) {
    if (!LayerMergeBuild::canBuild(type, level)) return;
    const std::pair<int, int> pair(type, level);
    if (std::find(finishedItems.begin(), finishedItems.end(), pair) == finishedItems.end())
        finishedItems.push_back(pair);
}

// An icon that is listening answers the notification by gathering again, so the pair stays off the
// list only if it is no longer both owned and needed.
void ItemMergeBuildIcon::removeCandidate(int type, int level) {
    finishedItems.erase(std::remove(finishedItems.begin(), finishedItems.end(), std::make_pair(type, level)),
                        finishedItems.end());
    eng::NotificationCenter::getInstance()->postNotification(LayerMergeBuild::kItemFinished);
}

ItemMergeBuildIcon* ItemMergeBuildIcon::create() { return eng::createAndInit<ItemMergeBuildIcon>(); }

ItemMergeBuildIcon::~ItemMergeBuildIcon() {
    // The observers capture this icon, so they must not outlive it.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool ItemMergeBuildIcon::init() {
    if (!eng::Node::init()) return false;
    button_ = eng::ui::Button::create();
    button_->ignoreContentAdaptWithSize(false);
    button_->setContentSize(eng::Size(150, 140));
    button_->setName("Button");
    auto* back =
        eng::Sprite::createWithSpriteFrame(mergePanelFrame("merge/goal_icon_back.png", eng::Size(140, 140)));
    back->setPosition(eng::Vec2(75, 70));
    button_->addChild(back, -1);
    thumbnail_ = eng::Node::create();
    thumbnail_->setPosition(eng::Vec2(75, 36));
    button_->addChild(thumbnail_);
    auto* title = eng::ui::Text::create("", kWestFont, 26);
    title->setTextColor(eng::Color4B(110, 60, 20, 255));
    title->setPosition(eng::Vec2(75, 22));
    button_->addChild(title, 2);
    setLocalizedText(title, kTextTitle, eng::Size(124, 32));
    auto* pill = eng::Sprite::createWithSpriteFrame(
        mergeDrawnFrame("merge/progress_pill.png", 76, 32, [](eng::Canvas& cv) {
            cv.fillSolid([](float x, float y) { return eng::sdf::roundedBox(x, y, 38, 16, 36, 14, 14); },
                         eng::Rgba(0.25f, 0.15f, 0.08f, 0.85f), 1.5f);
        }));
    pill->setPosition(eng::Vec2(106, 138));
    button_->addChild(pill, 2);
    progress_ = eng::ui::Text::create("", kWestFont, 22);
    progress_->setTextColor(eng::Color4B(255, 240, 150, 255));
    progress_->setPosition(eng::Vec2(106, 138));
    button_->addChild(progress_, 3);
    // Picture (0, 0) is only a filler; refresh() hides the sprite or gives it a real candidate's
    // frame.
    candidate_ = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(0, 0));
    candidate_->setScale(0.4f);
    candidate_->setPosition(eng::Vec2(26, 128));
    button_->addChild(candidate_, 3, "Candidate");
    bindPressConvention(button_, [this] { open(); });
    addChild(button_);
    return true;
}

void ItemMergeBuildIcon::setRootNode(eng::Node* place, eng::Node* mergeScreen) {
    screen_ = mergeScreen;
    place->setLocalZOrder(10);
    place->addChild(this);
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    // Every change of the board can add or take away a candidate.
    center->addObserver(this, LayerMergeBoard::kPlateChanged, [this] {
        // Gathering comes first because refresh() draws from the list.
        collectCandidates();
        refresh();
    });
    center->addObserver(this, LayerMergeBuild::kItemFinished, [this] { onItemFinished(); });
    collectCandidates();
    // Sets the baseline for the hop: later gatherings must exceed this length to count as a gain.
    shownCandidates_ = finishedItems.size();
    refresh();
}

std::string ItemMergeBuildIcon::progressText() const {
    const int stage = LayerMergeBuild::index();
    return std::to_string(LayerMergeBuild::countFinished(stage)) + "/" +
           std::to_string(LayerMergeBuild::countOf(stage));
}

void ItemMergeBuildIcon::refresh() {
    progress_->setString(progressText());
    // The old building is dropped first, as a new one is made on every refresh and they would pile
    // up.
    thumbnail_->removeAllChildren();
    const int stage = LayerMergeBuild::index();
    // The stage's goal: the building as it stands once this stage is handed in.
    std::array<bool, LayerMergeBuild::kMaxItems> whole;
    whole.fill(true);
    NodeMergeBuilding* building = NodeMergeBuilding::create(stage, whole);
    // Scales tall buildings down to 84 points and caps small ones at 0.22. A height of 600 gives
    // 0.14; a height of 300 would give 0.28 and is held at 0.22.
    building->setScale(std::min(0.22f, 84 / NodeMergeBuilding::heightUpTo(stage)));
    thumbnail_->addChild(building);
    candidate_->setVisible(!finishedItems.empty());
    if (!finishedItems.empty()) {
        const auto [type, level] = finishedItems.back();
        static_cast<eng::Sprite*>(candidate_)->setSpriteFrame(NodeMergeItem::pictureFrame(type, level));
    }
    if (LayerMergeBoard::instance) LayerMergeBoard::instance->refreshBuildChecks();
}

// Can run nested, since collectCandidates() may post the very notification handled here. With 2
// shown and 3 gathered, the inner call hops and sets the shown count to 3; the outer call then
// finds 3 > 3 false, so the button hops once.
void ItemMergeBuildIcon::onItemFinished() {
    collectCandidates();
    // A new candidate makes the icon hop to draw the eye.
    if (finishedItems.size() > shownCandidates_) {
        // Stops a hop still under way, so that two do not fight over the scale.
        button_->stopActionByTag(7);
        auto* hop = eng::Sequence::create(eng::ScaleTo::create(0.15, 1.15f), eng::ScaleTo::create(0.15, 1.0f),
                                          eng::ScaleTo::create(0.1, 1.08f), eng::ScaleTo::create(0.1, 1.0f));
        hop->setTag(7);
        button_->runAction(hop);
        // Runs on the icon rather than the button, well after the half-second hop has ended. The
        // guide is looked up when the delay is over, because it may have come or gone by then.
        runAction(eng::Sequence::create(eng::DelayTime::create(1.917), eng::CallFunc::create([this] {
                                            if (LayerGuide::instance)
                                                LayerGuide::instance->tryShowMergeBuildIcon(this);
                                        })));
    }
    // Updated after a loss too, so that a candidate gained later counts as new again.
    shownCandidates_ = finishedItems.size();
    refresh();
}

// Does nothing before setRootNode() has supplied the screen, or while the popup is already there,
// so repeated taps open one popup. The reward target is read at this moment; changing it later
// does not reach an open popup through here.
void ItemMergeBuildIcon::open() {
    if (!screen_ || screen_->getChildByName(LayerMergeBuild::kName)) return;
    LayerMergeBuild* build = LayerMergeBuild::create();
    build->setRewardTarget(target_);
    screen_->addChild(build, 20, LayerMergeBuild::kName);
}

}  // namespace qb
