/*
 * Connects the HUD's layout nodes to the objects that drive them and keeps the moves counter,
 * ticket counters and shooter bar in step with the level. init() looks up the nodes, attaches an
 * item object to its node, lets the registered events bind their counters and only then stacks the
 * visible ones. The board arrives later through attachShooterBar(), which sets board_ and moves
 * the bottom bar under the board, so anything that can run earlier has to allow for a null board_.
 * bottomBubblePoses is static, which lets the board's builder read it without a HUD pointer.
 */
#include "level/layer_game_ui.h"

#include <string>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/back_key.h"
#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/layer_setting.h"
#include "core/localisation.h"
#include "core/popup_layer.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/runtime/notification_center.h"
#include "events/event_registry.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"
#include "level/item_add5_moves.h"
#include "level/item_end_game.h"
#include "level/item_game_streaks.h"
#include "level/item_game_undo.h"
#include "level/item_star_meter.h"
#include "level/item_wild_bubble.h"
#include "level/layer_bubble_guide.h"
#include "level/layer_guide.h"
#include "level/layer_win.h"
#include "level/node_booster_button.h"

namespace qb {

// One set for the whole program, rewritten by each init(). A place missing from the layout keeps
// the value it had before.
eng::Vec2 LayerGameUI::bottomBubblePoses[3];

namespace {
// Whether a popup, the won screen or a lesson shows in this subtree (hidden ones show nothing).
bool showsOverTheLevel(const eng::Node* node) {
    // Tested before the type and the children, so a hidden node rules out its whole subtree.
    // LayerGameRoot adds a LayerGuide to the level, and this line makes it count only while it is
    // visible.
    if (!node->isVisible()) return false;
    if (dynamic_cast<const PopupLayer*>(node) || dynamic_cast<const LayerWin*>(node) ||
        dynamic_cast<const LayerGuide*>(node) || dynamic_cast<const LayerBubbleGuide*>(node))
        return true;
    for (const eng::Node* child : node->getChildren()) {
        if (showsOverTheLevel(child)) return true;
    }
    return false;
}
}  // namespace

LayerGameUI* LayerGameUI::create() { return eng::createAndInit<LayerGameUI>(); }

// The language observer captures this; left registered, it would call into a destroyed HUD at the
// next language change.
LayerGameUI::~LayerGameUI() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LayerGameUI::init() {
    if (!eng::Layer::init()) return false;
    level_ = LevelConfig::level();

    eng::ActionTimeline* timeline = nullptr;
    root_ = addLayout(this, kLayoutEntry, &timeline);
    // addLayout() hands back a plain pointer; the RefPtr member holds a reference to the timeline
    // for as long as the HUD lives.
    timeline_ = timeline;

    topBar_ = childByEntry(root_, kTopBarEntry);
    if (topBar_) topBar_->setPositionY(isTallScreen() ? kTallTopBarY : 0);
    itemPanel_ = childByEntry(root_, kItemPanelEntry);
    bottomBar_ = childByEntry(root_, kBottomBarEntry);
    shooterPanel_ = childByEntry(bottomBar_.get(), kShooterPanelEntry);
    movesLabel_ = childByEntry(shooterPanel_, kMovesLabelEntry);
    warningLabel_ = childByEntry(shooterPanel_, kWarningLabelEntry);

    swapButton_ = childByEntry(shooterPanel_, kSwapButtonEntry);
    if (swapButton_) {
        // onButton() tells its buttons apart by this tag alone.
        swapButton_->setTag(kTagSwap);
        addButtonTouchConvention(swapButton_, [this](int tag) { onButton(tag); });
    }

    for (int i = 0; i < 3; ++i) {
        eng::Node* place = childByEntry(bottomBar_.get(), kPlaceEntries[i]);
        if (!place) continue;
        // The place nodes are only markers: they are hidden, and what is used is their position,
        // converted from the parent's space to world space.
        place->setVisible(false);
        bottomBubblePoses[i] = place->getParent()->convertToWorldSpace(place->getPosition());
    }

    quitNode_ = childByEntry(topBar_, kQuitEntry);
    coinsNode_ = childByEntry(topBar_, kCoinsEntry);
    starMeterNode_ = childByEntry(topBar_, kStarMeterEntry);
    streakNode_ = childByEntry(topBar_, kStreakEntry);
    for (int i = 0; i < 5; ++i) ticketNodes_[i] = childByEntry(topBar_, kTicketEntries[i]);
    addMovesNode_ = childByEntry(itemPanel_, kAddMovesEntry);
    lineToolNode_ = childByEntry(itemPanel_, kLineToolEntry);
    wildNode_ = childByEntry(itemPanel_, kWildEntry);
    boosterNode_ = childByEntry(itemPanel_, kAllBoostersEntry);

    coins_ = ItemCoins::create();
    coins_->setRootBoard(coinsNode_, this);
    starMeter_ = ItemStarMeter::create();
    starMeter_->attachTo(starMeterNode_, this);

    lineTool_ = ItemGameUndo::create();
    lineTool_->attachTo(lineToolNode_, this);
    addMoves_ = ItemAdd5Moves::create();
    addMoves_->attachTo(addMovesNode_, this);
    quit_ = ItemEndGame::create();
    quit_->attachTo(quitNode_, this);
    streaks_ = ItemGameStreaks::create();
    streaks_->attachTo(streakNode_, this);
    wild_ = ItemWildBubble::create();
    wild_->attachTo(wildNode_, this);
    boosters_ = NodeBoosterButton::create();
    boosters_->attachTo(boosterNode_, this);

    for (const EventDescriptor& event : EventRegistry::all()) {
        // Slots outside 0 to 4 would index past ticketNodes_; such events, and those without a
        // binder, get no counter here.
        if (event.hudSlot < 0 || event.hudSlot >= 5 || !event.bindHudCounter) continue;
        event.bindHudCounter(ticketNodes_[event.hudSlot], this);
    }

    settingsButton_ = childByEntry(topBar_, kSettingsButtonEntry);
    if (settingsButton_) {
        settingsButton_->setTag(kTagSettings);
        addButtonTouchConvention(settingsButton_, [this](int tag) { onButton(tag); });
    }

    eng::NotificationCenter::getInstance()->addObserver(this, LayerSetting::kUpdateLanguage,
                                                        [this] { refreshTexts(); });
    BackKey::setHandler(this, [this] { onBackKey(); });
    // Runs after the binders, because it places only the nodes that are visible at this moment. A
    // counter shown later is not placed by this call.
    stackTicketCounters();
    // The board starts with five more; the level screen puts the board's own count here from its
    // first report on.
    showMovesLeft(LevelConfig::bottomBubbleCounts + 4);
    scheduleLevelHint();
    return true;
}

// init() registers the observer that calls this after it has assigned the four items, so they are
// used without a test.
void LayerGameUI::refreshTexts() {
    lineTool_->refresh();
    addMoves_->refresh();
    quit_->refresh();
    wild_->refresh();
}

void LayerGameUI::stackTicketCounters() {
    int k = 0;
    for (eng::Node* node : ticketNodes_) {
        if (!node || !node->isVisible()) continue;
        // k advances only for visible nodes, so hidden ones leave no gap: with only nodes 0 and 2
        // visible, they sit at world heights 340 and 415. The slot is a world point and has to be
        // converted to the parent's space.
        node->setPosition(node->getParent()->convertToNodeSpace(ticketCounterSlot(k++)));
    }
}

void LayerGameUI::scheduleLevelHint() {
    // This list and the switch below must agree; a level present in only one of them shows no
    // hint.
    if (level_ != 3 && level_ != 6 && level_ != 9 && level_ != 12 && level_ != 16) return;
    runDelayed(this, eng::CallFunc::create([this] {
                   // Read when the delay ends, not during init(): LayerGameRoot creates the guide
                   // and the board after the HUD.
                   LayerGuide* guide = LayerGuide::instance;
                   if (!guide) return;
                   BubbleBoardLayer* running = BubbleBoardLayer::getInstance();
                   switch (level_) {
                       case 3:
                           // The shooter bubbles exist once the board has taken the shooter bar.
                           if (board_) {
                               guide->tryShowBoosterIntro(shooterPanel_, board_->getCurrentBubble(),
                                                          board_->getNextBubble());
                           }
                           break;
                       case 6:
                           if (running) guide->tryShowBottomFireBubble(running->getLowestType6Bubble());
                           break;
                       case 9:
                           if (running)
                               guide->tryShowBottomTransparentBubble(running->getLowestType8Bubble());
                           break;
                       case 12:
                           // Points at the HUD's own button, so unlike the other cases it needs no
                           // board.
                           guide->tryShowWildBubble(wildNode_);
                           break;
                       case 16:
                           if (running) guide->tryShowBottomWaterBubble(running->getLowestType7Bubble());
                           break;
                   }
               }),
               kHintDelay);
}

void LayerGameUI::showMovesLeft(int moves) {
    // Stored even if both labels are missing, since LayerGameRoot compares this value with the
    // board's count.
    shownMoves_ = moves;
    const std::string text = std::to_string(moves);
    if (movesLabel_) setLocalizedText(movesLabel_, text);
    if (warningLabel_) setLocalizedText(warningLabel_, text);
    // 6 still shows the plain number, 5 already the warning. Both labels have received the text
    // above, so either can be shown at once.
    if (moves > 5) {
        if (warningLabel_) {
            // The pulse repeats forever and has to be stopped, not just hidden.
            warningLabel_->stopAllActions();
            warningLabel_->setVisible(false);
        }
        if (!movesLabel_) return;
        movesLabel_->setVisible(true);
        // Cuts off a pop still running from the previous count; two at once would both drive the
        // scale.
        movesLabel_->stopAllActions();
        // One pop; a one-digit count stays a little larger.
        const bool small = moves < 10;
        // Takes 0.43 s in all and ends at scale 1.0 from 10 moves up, and at 1.2 for 6 to 9.
        movesLabel_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.11, small ? 1.1f : 0.9f),
                                                     eng::ScaleTo::create(0.11, small ? 1.25f : 1.05f),
                                                     eng::ScaleTo::create(0.11, small ? 1.1f : 0.9f),
                                                     eng::ScaleTo::create(0.1, small ? 1.2f : 1.0f)));
    } else {
        if (movesLabel_) {
            movesLabel_->stopAllActions();
            movesLabel_->setVisible(false);
        }
        if (!warningLabel_) return;
        warningLabel_->setVisible(true);
        warningLabel_->stopAllActions();
        // One round is 0.73 s of scaling and a 1 s pause. It ends at scale 1.0, so the number
        // rests at its normal size during the pause.
        warningLabel_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(0.15, 0.65f), eng::ScaleTo::create(0.15, 1.2f),
            eng::ScaleTo::create(0.11, 0.9f), eng::ScaleTo::create(0.11, 1.05f),
            eng::ScaleTo::create(0.11, 0.9f), eng::ScaleTo::create(0.1, 1.0f), eng::DelayTime::create(1.0))));
    }
}

void LayerGameUI::attachShooterBar(BubbleBoardLayer* board) {
    // Set before the test below, so the swap button gets its board even if the layout has no
    // bottom bar; passing null clears it.
    board_ = board;
    if (!board || !bottomBar_) return;
    // A repeated call with the same board leaves the bar where it is and only restarts the
    // spinner.
    if (bottomBar_->getParent() != board) {
        // bottomBar_ holds a reference, which keeps the bar alive between the two parents. Passing
        // false leaves its running actions and those of its children in place.
        bottomBar_->removeFromParentAndCleanup(false);
        board->addChild(bottomBar_.get(), 0, getNameTableEntry(kBottomBarEntry));
    }
    if (eng::Node* spinner = childByEntry(shooterPanel_, kSpinnerEntry)) {
        // Without this a second call would add another rotation on top of the first. One turn
        // takes 2.25 s, at 160 degrees a second.
        spinner->stopAllActions();
        spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(3.0, -480)));
    }
}

bool LayerGameUI::hasScreenOver() const {
    // The search starts at the scene, not at this layer, because popups are also added to other
    // nodes. A HUD that is in no scene reports nothing over it.
    const eng::Node* scene = getScene();
    return scene && showsOverTheLevel(scene);
}

void LayerGameUI::onBackKey() {
    // Over a popup the key is the popup's; on the bare level it leaves as the quit button does.
    if (hasScreenOver() || !quit_) return;
    quit_->quit();
}

void LayerGameUI::onButton(int tag) {
    playSoundEffect(kSoundButton);
    if (tag == kTagSettings) {
        // Set before create(), so the value is in place while the settings popup is being built.
        LayerSetting::type = LayerSetting::kTypeLevel;
        addChild(LayerSetting::create(), 0, kSettingName);
    } else if (tag == kTagSwap) {
        // Before the board has taken the shooter bar there is nothing to swap.
        if (board_) board_->swapShooterBubbles();
    }
}

}  // namespace qb
