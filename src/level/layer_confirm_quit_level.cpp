/*
 * Builds the popup that lists what leaving the level would cost and turns its buttons into the
 * next screen. init() refuses a won level, stores in midLevel_ whether shots are left, then binds
 * the buttons and adds the rows. The row amounts are read from the live quest, star and event
 * counters once, while the popup is built, so later changes to them do not show. onButton() ends
 * the popup's life and uses midLevel_ to tell resuming from going back to the offer.
 */
#include "level/layer_confirm_quit_level.h"

#include <algorithm>
#include <string>

#include "board/bubble_board_layer.h"
#include "core/back_key.h"
#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sprite_helpers.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "events/event_registry.h"
#include "home/item_quest_icon.h"
#include "level/item_star_meter.h"
#include "level/layer_lose.h"
#include "level/layer_out_of_moves.h"
#include "level/layer_quit_level.h"

namespace qb {

namespace {
constexpr int kTextMessage = 99;
constexpr int kTextContinue = 100;
constexpr int kTextLeave = 87;
constexpr int kRowQuest = 890, kRowStars = 895;
constexpr int kRowEndFrame = 59;
// In seconds, about 0.77, counted from addRows() and not from the row's own timeline.
constexpr double kRowEffectDelay = 46.0 / 60.0;
const eng::Vec2 kRowCentre(288, 133);
constexpr int kRowSpacing = 180;
}  // namespace

// Stops at the first counter that has reached 1. An event counts here even if its quitRowEntry is
// 0, although rowsToShow() then gives it no row.
bool LayerConfirmQuitLevel::hasCollectedInLevel() {
    if (ItemQuestIcon::tempCount >= 1) return true;
    for (const EventDescriptor& event : EventRegistry::all()) {
        if (event.levelTickets && event.levelTickets() >= 1) return true;
    }
    return false;
}

std::vector<LayerConfirmQuitLevel::Row> LayerConfirmQuitLevel::rowsToShow() {
    // The quest and the stars hold ranks 0 and 2; the events' rows fall in by their own ranks.
    struct Ranked {
        int rank;
        Row row;
    };
    std::vector<Ranked> all = {{0, {kRowQuest, ItemQuestIcon::tempCount}},
                               {2, {kRowStars, ItemStarMeter::getStars()}}};
    for (const EventDescriptor& event : EventRegistry::all()) {
        // Entry 0 means the event has no row layout. The callback is tested here because the next
        // line calls it.
        if (event.quitRowEntry == 0 || !event.levelTickets) continue;
        all.push_back({event.quitRowRank, {event.quitRowEntry, event.levelTickets()}});
    }
    // The stable sort keeps equal ranks in the order they were added, so an event of rank 2 comes
    // after the stars. With events of rank 3 and 1 the result is quest 0, event 1, stars 2, event
    // 3.
    std::stable_sort(all.begin(), all.end(),
                     [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    std::vector<Row> rows;
    for (const Ranked& r : all) {
        // Empty amounts are dropped after sorting, so the caller's row count covers only what is
        // shown.
        if (r.row.amount >= 1) rows.push_back(r.row);
    }
    return rows;
}

std::string LayerConfirmQuitLevel::questPictureFrame() {
    // The type goes up by one in the file name, the suit does not: type 2 with suit 1 gives
    // "sin_proje_noisy3_1.png".
    return "sin_proje_noisy" + std::to_string(ItemQuestIcon::type() + 1) + "_" +
           std::to_string(BubbleBoardLayer::getBubbleSuitId()) + ".png";
}

LayerConfirmQuitLevel* LayerConfirmQuitLevel::create() { return eng::createAndInit<LayerConfirmQuitLevel>(); }

bool LayerConfirmQuitLevel::init() {
    if (!PopupLayer::init()) return false;
    if (isRunningLevelWon()) return false;
    // Fixed when the popup opens; onButton() relies on this value and does not ask again.
    midLevel_ = runningLevelHasShotsLeft();
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault, kOpenEndFrame, kTallShift))
        return false;
    bindPanelButton(kEntryClose);
    // The back key answers as the cross does.
    BackKey::setHandler(this, [this] {
        // Without this test, pressing back during the closing animation would run onButton() and
        // its follow-up screen a second time.
        if (!isClosing()) onButton(kTagClose);
    });
    if (eng::Node* label = textChild(bindPanelButton(kEntryContinue))) setLocalizedText(label, kTextContinue);
    if (eng::Node* label = textChild(bindPanelButton(kEntryLeave))) setLocalizedText(label, kTextLeave);
    if (eng::Node* message = getPanelChild(kEntryMessage)) setLocalizedText(message, kTextMessage, 2);
    addRows();
    return true;
}

void LayerConfirmQuitLevel::addRows() {
    eng::Node* container = getPanelChild(kEntryRows);
    if (!container) return;
    const std::vector<Row> rows = rowsToShow();
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const std::string file = getNameTableEntry(rows[i].layoutEntry);
        eng::Node* row = eng::LayoutLoader::createNode(file);
        if (!row) continue;
        // The place depends on the index and the full count, so a row whose layout fails to load
        // leaves its gap and the others stay put.
        const eng::Vec2 at = getRowItemPosition(kRowCentre, i, count, kRowSpacing);
        row->setPosition(at);
        container->addChild(row);
        if (eng::Node* text = textChild(row)) setLocalizedText(text, "x" + std::to_string(rows[i].amount));
        if (rows[i].layoutEntry == kRowQuest) {
            auto* picture = dynamic_cast<eng::Sprite*>(childByEntry(row, kEntryRowPicture));
            // If the sprite or the frame is missing, the row keeps the picture its layout came
            // with.
            if (eng::SpriteFrame* frame = getDisplayFrame(questPictureFrame()); picture && frame) {
                picture->setSpriteFrame(frame);
            }
        }
        if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
            row->runAction(timeline);
            timeline->gotoFrameAndPlay(0, kRowEndFrame, false);
        }
        // The container runs the action that captures it, and the position is copied, because this
        // loop's locals are gone when the delay ends.
        container->runAction(eng::Sequence::create(
            eng::DelayTime::create(kRowEffectDelay), eng::CallFunc::create([container, at] {
                const std::string effectFile = getNameTableEntry(kEntryRowEffect);
                eng::Node* effect = eng::LayoutLoader::createNode(effectFile);
                if (!effect) return;
                effect->setPosition(at);
                container->addChild(effect);
                if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(effectFile)) {
                    effect->runAction(timeline);
                    timeline->gotoFrameAndPlay(0, false);
                }
            })));
    }
}

// Any tag closes the popup. Leave then puts the lost screen on the parent, while Continue and the
// X share the last line, where midLevel_ decides. Without a parent only the closing happens.
void LayerConfirmQuitLevel::onButton(int tag) {
    close(kCloseStartFrame, kCloseEndFrame);
    eng::Node* parent = getParent();
    if (!parent) return;
    if (tag == kTagLeave) {
        parent->addChild(LayerLose::create(), kLoseZOrder, LayerLose::kName);
        return;
    }
    // The X never gives the level up: mid-level it resumes, out of shots it goes back to the offer.
    if (!midLevel_) LayerOutOfMoves::openOn(parent, getLocalZOrder());
}

}  // namespace qb
