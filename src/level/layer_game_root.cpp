/*
 * Assembles the level screen and passes the board's reports on to the parts that show them. init()
 * builds the HUD before the board, because the board's start data includes shooter positions that
 * the HUD's init() works out. From then on control arrives through the listener callbacks, many of
 * which correct the moves counter before handing the report on. If the board cannot be built, the
 * score, meter and sign pointers stay null and their handlers do nothing.
 */
#include "level/layer_game_root.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/board_start.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "board/ticket_sources.h"
#include "core/common_helpers.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/layer_piggy_bank_fill.h"
#include "formats/name_table.h"
#include "level/item_star_meter.h"
#include "level/layer_bubble_guide.h"
#include "level/layer_game_ui.h"
#include "level/layer_guide.h"
#include "level/layer_level_notice.h"
#include "level/layer_only5_moves.h"
#include "level/layer_out_of_moves.h"
#include "level/layer_play_level.h"
#include "level/layer_win.h"
#include "level/node_booster_meters.h"
#include "level/node_score_popup.h"
#include "level/node_tolbo_sign.h"
#include "level/won_shots_record.h"

namespace qb {

namespace {
constexpr float kBackgroundWidth = 768;
constexpr float kBackgroundHeight = 1356;
constexpr int kRescueSignEntry = 2154;
constexpr int kPiggyFillNameEntry = 2159;
constexpr int kPiggyFillZ = 3;
}  // namespace

LayerGameRoot* LayerGameRoot::create() { return eng::createAndInit<LayerGameRoot>(); }

float LayerGameRoot::backgroundScale(const eng::Size& visible) {
    if (visible.width <= kBackgroundWidth && visible.height <= kBackgroundHeight) return 1.0f;
    // The larger ratio covers both sides, and the other side may run past the edge. A visible size
    // of 720 x 1560 gives max(0.94, 1.15), so the picture grows by 1.15; growth starts as soon as
    // one side is too large.
    return std::max(visible.width / kBackgroundWidth, visible.height / kBackgroundHeight);
}

bool LayerGameRoot::init() {
    if (!eng::Layer::init()) return false;
    level_ = LevelConfig::level();
    // Comes before the HUD and the board are made; the HUD's init() already reads LevelConfig.
    LevelConfig::loadLevelSettings(level_);

    const char* file = getNameTableEntry(kLayoutEntry);
    layoutRoot_ = eng::LayoutLoader::createNode(file);
    addChild(layoutRoot_, 0);
    layoutRoot_->setPositionY(isTallScreen() ? kTallLayoutY : 0);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    if (timeline_) {
        layoutRoot_->runAction(timeline_.get());
        // Start and end are both frame 0, so the layout is held on its first frame.
        timeline_->gotoFrameAndPlay(0, 0, false);
    }

    // Integer division picks the group: level 6 gives picture 1, level 7 gives 2, level 118 gives
    // 17, and level 119 wraps round to 1.
    background_ = eng::Sprite::create("DEFAULT/no" + std::to_string(backgroundIndex(level_)) + ".jpg");
    background_->setPosition(backgroundPosition(isTallScreen()));
    addChild(background_);
    const float scale = backgroundScale(eng::Director::getInstance()->getVisibleSize());
    if (scale != 1.0f) background_->setScale(scale);

    // Has to precede the BoardStart below: LayerGameUI::init() fills the static bottomBubblePoses
    // that is copied into shooterSlots.
    hud_ = LayerGameUI::create();
    addChild(hud_, kHudZ);

    BoardStart start;
    std::copy(std::begin(LayerPlayLevel::isSelect), std::end(LayerPlayLevel::isSelect),
              start.preLevelSelected.begin());
    start.videoBooster = LayerPlayLevel::videoFinalBooster;
    std::copy(std::begin(LayerGameUI::bottomBubblePoses), std::end(LayerGameUI::bottomBubblePoses),
              start.shooterSlots.begin());
    board_ = BubbleBoardLayer::create(start);
    // The chosen boosters are cleared only in this branch, so a board that fails to build leaves
    // the selection as it was.
    if (board_) {
        addChild(board_, kBoardZ);
        board_->setHudListener(this);
        // The level has taken the chosen boosters: nothing of them is given back any more.
        for (int slot = 0; slot < BoardStart::kPreLevelSlots; ++slot) {
            LayerPlayLevel::isSelect[slot] = false;
            LayerPlayLevel::selectedFrom[slot] = LayerPlayLevel::Source::None;
        }
        LayerPlayLevel::videoFinalBooster = -1;
        // Drawn over the board's bubbles, under the HUD; the board's coordinates are this layer's.
        scorePopup_ = NodeScorePopup::create();
        scorePopup_->setBoard(board_);
        // It has the same z as the board, so being added after it is what puts it on top. The
        // meters and the sign below depend on this too.
        addChild(scorePopup_, kBoardZ);
        boosterMeters_ = NodeBoosterMeters::create();
        boosterMeters_->setBoard(board_);
        addChild(boosterMeters_, kBoardZ);
        rescueSign_ = NodeTolboSign::create();
        addChild(rescueSign_, kBoardZ, getNameTableEntry(kRescueSignEntry));
    } else {
        std::fprintf(stderr, "quimbo: the board of level %d could not be built\n", level_);
    }

    addChild(LayerGuide::create(), kGuideZ);

    // A negative index means there is no hint to show for this level.
    if (LayerBubbleGuide::getHintIndex() >= 0) {
        runAction(eng::Sequence::create(eng::DelayTime::create(kHintDelay), eng::CallFunc::create([this] {
                                            addChild(LayerBubbleGuide::create(), kGuideZ, kHintName);
                                        })));
    }
    return true;
}

void LayerGameRoot::syncMovesCounter() {
    // The comparison matters because showMovesLeft() restarts the label's animation on each call.
    // bubbleLayerCheckTouch() comes through here as well, and without the test each touch check
    // would replay the pop.
    if (hud_ && board_ && hud_->getShownMoves() != board_->getRemainingBubbleCount())
        hud_->showMovesLeft(board_->getRemainingBubbleCount());
}

void LayerGameRoot::bubbleLayerNotifyUpdateRemainingBubble(int shots, bool) {
    // Shows the reported number without comparing, so the animation plays even if the count is
    // unchanged.
    if (hud_) hud_->showMovesLeft(shots);
}

void LayerGameRoot::bubbleLayerNotifyUpdateScore(int points, bool) {
    syncMovesCounter();
    // The points are an amount to add, not a new total.
    ItemStarMeter::addScore(points);
}

void LayerGameRoot::bubbleLayerNotifyShowComboPanel(int points, float delay, eng::Vec2 at, bool bonus,
                                                    bool praise, int combo, bool milestone) {
    syncMovesCounter();
    if (scorePopup_) scorePopup_->showScore(points, delay, at, bonus, praise, combo, milestone);
}

void LayerGameRoot::bubbleLayerNotifyMoveToColourMeter(BubbleType colour, eng::Vec2 from) {
    syncMovesCounter();
    if (boosterMeters_) boosterMeters_->chargeFromBubble(colour, from);
}

void LayerGameRoot::bubbleLayerNotifyFillColourMeter() {
    syncMovesCounter();
    if (boosterMeters_) boosterMeters_->fillPendingMeter(0);
}

// Does in one report what otherwise comes as two, a charge and then a fill, but passes kFull where
// the ordinary fill passes 0. The charge has to stay first, since the fill works on the pending
// meter.
void LayerGameRoot::bubbleLayerNotifyChargeColourMeterFull(BubbleType colour, eng::Vec2 from) {
    if (!boosterMeters_) return;
    boosterMeters_->chargeFromBubble(colour, from);
    boosterMeters_->fillPendingMeter(NodeBoosterMeters::kFull);
}

void LayerGameRoot::bubbleLayerNotifyClearColourMeters() {
    if (boosterMeters_) boosterMeters_->clearMeters();
}

void LayerGameRoot::bubbleLayerNotifyShowLevelNotice() {
    if (!board_) return;
    if (LayerLevelNotice* notice = LayerLevelNotice::create())
        board_->addChild(notice, LayerLevelNotice::kZOrder);
}

void LayerGameRoot::bubbleLayerNotifyShowRescueSign() {
    syncMovesCounter();
    // A dynamic_cast of a null pointer gives null, so this also covers a level whose board, and
    // with it the sign, was not built.
    if (auto* sign = dynamic_cast<NodeTolboSign*>(rescueSign_)) sign->show();
}

void LayerGameRoot::bubbleLayerNotifyShowGameOver(GameOverType) {
    syncMovesCounter();
    // The offer lives on the HUD, so that is where a second one would be found.
    LayerOutOfMoves::openOn(hud_ ? static_cast<eng::Node*>(hud_) : static_cast<eng::Node*>(this), 0);
}

void LayerGameRoot::bubbleLayerNotifyShowLastMoves() {
    syncMovesCounter();
    // The notice is added under this name, so a second report while it is still a child adds
    // nothing.
    if (getChildByName(LayerOnly5Moves::kName)) return;
    if (LayerOnly5Moves* notice = LayerOnly5Moves::create())
        addChild(notice, kBoardZ, LayerOnly5Moves::kName);
}

void LayerGameRoot::bubbleLayerNotifyShowShooterQueue() {
    syncMovesCounter();
    // Also hands the HUD its board pointer; until this report the swap button has no effect.
    if (hud_) hud_->attachShooterBar(board_);
}

void LayerGameRoot::bubbleLayerNotifyTicketPopped(BubbleType overlay, eng::Vec2 worldPoint) {
    syncMovesCounter();
    const TicketSource* source = findTicketSource(overlay);
    // Overlays without a source, or with a source that has no counter, end here; the moves counter
    // has been corrected by then.
    if (source && source->sendToCounter) source->sendToCounter(hud_, worldPoint);
}

bool LayerGameRoot::piggyBankTakesCoins(int timeLeft, bool bought, int coins) {
    // All three conditions must hold: 0 time left, a bought bank, or a count equal to
    // fullCoinsCount each send the win straight to its own screen.
    return timeLeft >= 1 && !bought && coins < LayerPiggyBank::fullCoinsCount;
}

void LayerGameRoot::bubbleLayerNotifyShowWinLayer() {
    syncMovesCounter();
    // Stored before either path below, so the count is in place whichever layer opens next.
    if (board_) WonShotsRecord::shotsLeft = board_->getWonShotsLeft();
    if (piggyBankTakesCoins(LayerPiggyBank::getTimeLeft(), LayerPiggyBank::isBought(),
                            LayerPiggyBank::count())) {
        const std::string name = getNameTableEntry(kPiggyFillNameEntry);
        // A filling layer is already here, so a repeated report opens neither a second one nor the
        // win screen.
        if (getChildByName(name)) return;
        if (LayerPiggyBankFill* fill = LayerPiggyBankFill::create()) {
            addChild(fill, kPiggyFillZ, name);
            // The win screen is not opened here in this case; the hand-off now rests with the
            // filling layer.
            return;
        }
        // Without its filling layer the win still reaches its screen and rewards.
    }
    LayerWin::showOn(this);
}

}  // namespace qb
