#include "level/layer_confirm_quit_level.h"

#include <string>

#include "board/bubble_board_layer.h"
#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sprite_helpers.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "events/wheels/node_magic_pair_ticket.h"
#include "events/wheels/node_mini_cup_ticket.h"
#include "events/wheels/node_treasure_express_ticket.h"
#include "events/wheels/node_wish_wheel_ticket.h"
#include "home/item_quest_icon.h"
#include "level/item_star_meter.h"
#include "level/layer_lose.h"
#include "level/layer_out_of_moves.h"
#include "level/layer_quit_level.h"
#include "merge/node_merge_ticket.h"

namespace qb {

namespace {
constexpr int kTextMessage = 99;
constexpr int kTextContinue = 100;
constexpr int kTextLeave = 87;
constexpr int kRowQuest = 890, kRowMagicPair = 893, kRowStars = 895, kRowMerge = 897, kRowWishWheel = 899,
              kRowTreasureExpress = 901, kRowMiniCup = 903;
constexpr int kRowEndFrame = 59;
constexpr double kRowEffectDelay = 46.0 / 60.0;
const eng::Vec2 kRowCentre(288, 133);
constexpr int kRowSpacing = 180;
}  // namespace

bool LayerConfirmQuitLevel::hasCollectedInLevel() {
    return ItemQuestIcon::tempCount >= 1 || NodeMagicPairTicket::count >= 1 ||
           NodeMiniCupTicket::count >= 1 || NodeWishWheelTicket::count >= 1 ||
           NodeTreasureExpressTicket::count >= 1 || NodeMergeTicket::count >= 1;
}

std::vector<LayerConfirmQuitLevel::Row> LayerConfirmQuitLevel::rowsToShow() {
    const Row all[] = {
        {kRowQuest, ItemQuestIcon::tempCount},
        {kRowMagicPair, NodeMagicPairTicket::count},
        {kRowStars, ItemStarMeter::getStars()},
        {kRowMerge, NodeMergeTicket::count},
        {kRowWishWheel, NodeWishWheelTicket::count},
        {kRowTreasureExpress, NodeTreasureExpressTicket::count},
        // Mini-cup tickets count as collected, so they need a row too: else the list could be empty.
        {kRowMiniCup, NodeMiniCupTicket::count},
    };
    std::vector<Row> rows;
    for (const Row& row : all) {
        if (row.amount >= 1) rows.push_back(row);
    }
    return rows;
}

std::string LayerConfirmQuitLevel::questPictureFrame() {
    return "sin_proje_noisy" + std::to_string(ItemQuestIcon::type() + 1) + "_" +
           std::to_string(BubbleBoardLayer::getBubbleSuitId()) + ".png";
}

LayerConfirmQuitLevel* LayerConfirmQuitLevel::create() { return eng::createAndInit<LayerConfirmQuitLevel>(); }

bool LayerConfirmQuitLevel::init() {
    if (!PopupLayer::init()) return false;
    if (isRunningLevelWon()) return false;
    midLevel_ = runningLevelHasShotsLeft();
    if (!initPopup(getNameTableEntry(kLayoutEntry), kDimOpacityDefault, kOpenEndFrame, kTallShift))
        return false;
    bindPanelButton(kEntryClose);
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
        const eng::Vec2 at = getRowItemPosition(kRowCentre, i, count, kRowSpacing);
        row->setPosition(at);
        container->addChild(row);
        if (eng::Node* text = textChild(row)) setLocalizedText(text, "x" + std::to_string(rows[i].amount));
        if (rows[i].layoutEntry == kRowQuest) {
            auto* picture = dynamic_cast<eng::Sprite*>(childByEntry(row, kEntryRowPicture));
            if (eng::SpriteFrame* frame = getDisplayFrame(questPictureFrame()); picture && frame) {
                picture->setSpriteFrame(frame);
            }
        }
        if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
            row->runAction(timeline);
            timeline->gotoFrameAndPlay(0, kRowEndFrame, false);
        }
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
