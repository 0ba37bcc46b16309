/*
 * Builds a dice board from a road of squares, a token, prize icons and a heads-up display, and
 * keeps the drawing in step with stored progress. Opening first settles the stored state, then
 * creates the nodes, then runs the refresh calls that fill in texts, bars and visibility. Later
 * changes arrive as notifications, as a one-second timer or as button taps, which meet in a single
 * tag switch. Two flags steer that flow: busy_ refuses taps while something is being played out,
 * and closing_ refuses them once the board is leaving. The refresh methods read the state anew on
 * each call, so they can be repeated freely.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/text_table.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "eng/ui/loading_bar.h"
#include "events/boards/dream_dash_art.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_help.h"
#include "events/boards/layer_sale_dream_dash.h"
#include "home/scene_home.h"

namespace qb {

namespace {

constexpr float kTallShift = 80;
constexpr float kBobHeight = 10;
constexpr float kBobSeconds = 0.66f;
// Measured in seconds: 48 hours of 3600.
constexpr int kReturnGiftGap = 172800;
constexpr const char* kDiceSkel = "hon_beautiful/hon_schoolboy/dice_white.skel";
constexpr const char* kDiceAtlas = "hon_beautiful/hon_schoolboy/dice_white.atlas";
// Half of the 720 by 1280 layer. Children of board_ are placed relative to this point, children of
// the layer itself are not.
const eng::Vec2 kBoardCentre(360, 640);

constexpr int kTextRoll = 300;
constexpr int kTextOutOfDice = 301;
constexpr int kTextPlay = 302;
constexpr int kTextStart = 247;
constexpr int kTextBoard = 566;
constexpr int kTextDiceShop = 569;
constexpr int kTextEndsIn = 570;
constexpr int kTextBonusPot = 571;

// Shortens an amount to thousands with one decimal after a comma, cutting off the rest: 12690
// gives 12 and 690 / 100 = 6, so "+12,6k", and 900 gives "+0,9k".
std::string bonusLabel(int bonus) {
    char text[32];
    std::snprintf(text, sizeof text, "+%d,%dk", bonus / 1000, bonus % 1000 / 100);
    return text;
}

}  // namespace

LayerDreamDash* LayerDreamDash::create() { return eng::createAndInit<LayerDreamDash>(); }

bool LayerDreamDash::init() {
    if (!eng::Layer::init()) return false;
    markShown();
    convertTickets();
    layOutItems();
    setContentSize(eng::Size(720, 1280));
    if (isTallScreen()) setPositionY(kTallShift);

    // The board takes every touch of the screen.
    auto* backdrop = eng::ui::Layout::create();
    // Runs from y -160 to 1440, so it reaches 160 past the layer at both ends. On a tall screen
    // the layer moves up by 80, and the backdrop still covers 80 below the layer's unshifted
    // bottom edge.
    backdrop->setContentSize(eng::Size(720, 1600));
    backdrop->setPosition(eng::Vec2(0, -160));
    backdrop->setTouchEnabled(true);
    addChild(backdrop, -1);

    buildBoard();
    buildHud();
    buildItems();
    buildEffects();

    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, kDiceChanged, [this] { refreshDice(); });
    // A result of zero means there was nothing to collect, and no popup opens.
    center->addObserver(this, kFirstGift, [this] {
        if (const int dice = collectFirstGift()) showFirstGift(dice);
    });

    playSoundEffect("yk_pol_classical");
    setScale(0.96f);
    runAction(eng::ScaleTo::create(0.2, 1.0f));
    refreshDice();
    refreshMeter(false);
    refreshBonus(false);
    refreshCountdown();
    schedule(
        [this](float) {
            // The text is refreshed before the expiry check. At exactly 0 seconds the gift still
            // stands and shows zero; it goes on the first tick below 0, and clearing giftActive_
            // makes that happen once.
            refreshCountdown();
            if (giftActive_ && getGiftTimeLeft() < 0) {
                giftActive_ = false;
                showNode(giftIcon_, false);
            }
        },
        1.0f, "countdown");

    // Gifts owed on opening: a purchase bonus that found no board, or the two-day return gift.
    const int now = getGameSeconds();
    if (const int dice = collectFirstGift()) {
        // Written now; shown once the board stands on the screen.
        runAction(eng::Sequence::create(eng::DelayTime::create(0.6),
                                        eng::CallFunc::create([this, dice] { showFirstGift(dice); })));
    } else if (now - getStoredInt("intervalTime", now) >= kReturnGiftGap) {
        bFirstBuy = false;
        // Written when decided; the popup only shows it.
        setDice(getDice() + 1);
        runAction(eng::Sequence::create(eng::DelayTime::create(0.6), eng::CallFunc::create([this] {
                                            showFirstGift(1);
                                            refreshDice();
                                        })));
    }
    // Must follow the comparison above, or the gap would be 0 on each opening. The stamp is
    // renewed whether or not a gift was given. On a first opening nothing is stored, the default
    // is now itself, and the gap of 0 earns no return gift.
    setStoredInt("intervalTime", now);
    // A throw stores its coins at its tap; a walk the app closed on left the tier they reach unpaid,
    // and with no die left no later throw would pay it. It is paid once the board stands.
    if (tierReached() > 0) {
        // Holds off taps, closing included, until the payment starts. The tier is asked for again
        // when the delay ends instead of being carried over from here.
        busy_ = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(0.6), eng::CallFunc::create([this] {
                                            busy_ = false;
                                            if (const int tier = tierReached()) reachTier(tier);
                                        })));
    }
    refreshThrowHint();
    flyAirplane();
    playEntryEffect();
    return true;
}

// The callbacks registered in init hold a bare pointer to this layer, so they have to be gone
// before it can be destroyed.
void LayerDreamDash::onExit() {
    auto* center = eng::NotificationCenter::getInstance();
    center->removeObserver(this, kDiceChanged);
    center->removeObserver(this, kFirstGift);
    eng::Layer::onExit();
}

// Turns a point in layer coordinates into one relative to board_: (360, 640) becomes (0, 0) and
// (100, 700) becomes (-260, 60). Anything added to board_ from itemPoint or tokenPoint has to pass
// through here.
eng::Vec2 LayerDreamDash::onBoard(eng::Vec2 artPoint) const { return artPoint - kBoardCentre; }

// Adds the button to the layer itself at depth 4 and sends its tag to press. The convention's
// second callback turns false once closing_ is set; busy_ is checked in press instead.
eng::Node* LayerDreamDash::makeButton(const std::string& frame, eng::Size size, int tag, eng::Vec2 at) {
    (void)size;
    auto* button = eng::ui::Button::create(frame);
    button->setTag(tag);
    button->setPosition(at);
    addButtonTouchConvention(
        button, [this](int t) { press(t); }, [this] { return !closing_; });
    addChild(button, 4);
    return button;
}

void LayerDreamDash::buildBoard() {
    board_ = eng::Node::create();
    board_->setPosition(kBoardCentre);
    addChild(board_, 0, "board");
    board_->addChild(eng::Sprite::createWithSpriteFrame(dashBoardFrame()), -2, "bg");

    for (int square = 0; square < kSquares; ++square) {
        auto* tile = eng::Sprite::createWithSpriteFrame(dashSquareFrame(square == 0));
        // The start is drawn as square 0 but takes its place from itemPoint(kSquares), the closing
        // point of the loop. The start label below uses the same point.
        tile->setPosition(onBoard(itemPoint(square == 0 ? kSquares : square)));
        board_->addChild(tile, 0, "square_" + std::to_string(square));
    }
    eng::Label* start = addDashLabel(board_, getStringById(kTextStart), 14,
                                     onBoard(itemPoint(kSquares)) + eng::Vec2(0, -14), eng::Size(72, 20));
    start->setTextColor(eng::Color4B(255, 255, 255, 255));

    square_ = square();
    token_ = eng::Sprite::createWithSpriteFrame(dashPawnFrame());
    token_->setAnchorPoint(eng::Vec2(0.5f, 0.12f));
    token_->setScale(0.72f);
    token_->setPosition(onBoard(tokenPoint(square_)) - eng::Vec2(0, 46));
    board_->addChild(token_, 20, "token");
    // The moves are relative, so they have to add up to zero: 10 up in 0.33 seconds, then 10 down
    // in 0.33. Any difference would let the token creep away from its square a little with each
    // round.
    token_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(kBobSeconds / 2, eng::Vec2(0, kBobHeight)),
                              eng::MoveBy::create(kBobSeconds / 2, eng::Vec2(0, -kBobHeight)))));

    for (size_t i = 0; i < dice_.size(); ++i) {
        dice_[i] = eng::SkeletonAnimation::createWithFile(kDiceSkel, kDiceAtlas, 1.3f);
        // A skeleton that fails to load leaves a null entry in dice_, so code that uses the dice
        // has to check each one.
        if (!dice_[i]) continue;
        dice_[i]->setPosition(eng::Vec2(i == 0 ? -60.0f : 60.0f, 10));
        dice_[i]->setVisible(false);
        board_->addChild(dice_[i], 30, "dice_" + std::to_string(i + 1));
    }
}

void LayerDreamDash::buildHud() {
    // Top: the board's prize, the countdown, the bonus pot and the close button.
    auto* top = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/top_panel.png", eng::Size(700, 190), "panel", "#5e35b1", "#ffd54f"));
    top->setPosition(eng::Vec2(360, 1170));
    addChild(top, 2, "top");
    // board() counts from zero and also indexes the money tables, so only the displayed number
    // gets the 1 added.
    eng::Label* title = addDashLabel(
        this, getStringById(kTextBoard) + " " + std::to_string(board() + 1) + " / " + std::to_string(kBoards),
        30, eng::Vec2(250, 1235), eng::Size(300, 40));
    title->setTextColor(eng::Color4B(255, 236, 140, 255));
    // The board's prize: a coin and the amount.
    auto* prizeCoin = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/step_coin.png", eng::Size(44, 44), "icon", "#ffc107", "", "coin"));
    prizeCoin->setScale(0.7f);
    prizeCoin->setPosition(eng::Vec2(190, 1195));
    addChild(prizeCoin, 3);
    eng::Label* prize =
        addDashLabel(this, TextTable::formatThousands(moneyTotalData[board()]), 26, eng::Vec2(215, 1195));
    // Anchored at its left edge, so a longer amount grows away from the coin and not over it.
    prize->setAnchorPoint(eng::Vec2(0, 0.5f));
    countdownText_ = addDashLabel(this, "", 22, eng::Vec2(250, 1160));

    bonusNode_ = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/bonus_pot.png", eng::Size(150, 64), "panel", "#ff8f00", "#fff3e0"));
    bonusNode_->setPosition(eng::Vec2(552, 1212.59f));
    addChild(bonusNode_, 3, "bonus");
    bonusText_ = addDashLabel(bonusNode_, "", 30, eng::Vec2(75, 32));
    addDashLabel(this, getStringById(kTextBonusPot), 18, eng::Vec2(552, 1166), eng::Size(160, 24));

    // The returned frame is dropped; the button on the next line asks for it by the same name, so
    // this call has to stay ahead of it. The other buttons below follow the same pattern.
    dashStyledFrame("dream_dash/btn_close.png", eng::Size(70, 70), "button", "#e53935", "#ffffff", "cross");
    makeButton("dream_dash/btn_close.png", eng::Size(70, 70), kTagClose, eng::Vec2(672, 1232));

    // The coin meter with its three tier marks.
    meterNode_ = eng::Node::create();
    meterNode_->setPosition(eng::Vec2(360, 1100));
    addChild(meterNode_, 3, "meter");
    meterNode_->addChild(eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/meter_back.png", eng::Size(560, 40), "bar", "#3e2723")));
    auto* fill = eng::ui::LoadingBar::create(
        dashStyledFrame("dream_dash/meter_fill.png", eng::Size(552, 32), "bar", "#ffc107")->getName(), 0);
    meterNode_->addChild(fill, 1);
    meterFill_ = fill;
    meterText_ = addDashLabel(meterNode_, "", 20, eng::Vec2(0, 0));
    for (int k = 1; k <= 3; ++k) {
        // The fill is 552 wide and centred on 0, so it starts at -276. The marks fall at -92, 92
        // and 276, the last one on the bar's right end.
        const float x = -276 + 552.0f * k / 3;
        auto* mark = eng::Sprite::createWithSpriteFrame(
            dashStyledFrame("dream_dash/tier_mark.png", eng::Size(46, 46), "icon", "#ffd54f", "", "star"));
        mark->setPosition(eng::Vec2(x, 0));
        meterNode_->addChild(mark, 2, "gold_item_" + std::to_string(k));
        // Each mark shows the coins needed to reach it. The third, 3 * moneyData, equals the total
        // that refreshMeter uses for a full bar.
        addDashLabel(meterNode_, std::to_string(k * moneyData[board()]), 18, eng::Vec2(x, -36));
    }

    // Bottom: the dice shop and help on the left, the throw button on the right, or the panel that
    // says how to win more dice.
    dashStyledFrame("dream_dash/btn_shop.png", eng::Size(120, 90), "button", "#43a047", "#ffffff", "plus");
    makeButton("dream_dash/btn_shop.png", eng::Size(120, 90), kTagShop, eng::Vec2(90, 175));
    addDashLabel(this, getStringById(kTextDiceShop), 20, eng::Vec2(90, 115), eng::Size(160, 26));
    dashStyledFrame("dream_dash/btn_help.png", eng::Size(70, 70), "button", "#1e88e5", "#ffffff", "question");
    makeButton("dream_dash/btn_help.png", eng::Size(70, 70), kTagHelp, eng::Vec2(90, 1010));

    dashStyledFrame("dream_dash/btn_throw.png", eng::Size(230, 130), "button", "#fb8c00", "#fff3e0");
    throwButton_ =
        makeButton("dream_dash/btn_throw.png", eng::Size(230, 130), kTagThrow, eng::Vec2(580, 170));
    addDashLabel(throwButton_, getStringById(kTextRoll), 38, eng::Vec2(140, 65), eng::Size(150, 56));
    if (auto* die = eng::SkeletonAnimation::createWithFile(kDiceSkel, kDiceAtlas, 0.8f)) {
        die->setPosition(eng::Vec2(45, 65));
        die->setAnimation(0, "dice_throw5", false);
        throwButton_->addChild(die, 2, "dice_picture");
        // RotateTo takes absolute angles, so each 2.4 second round ends upright at 0 and no tilt
        // builds up.
        die->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(2.0), eng::RotateTo::create(0.1, 12),
                                  eng::RotateTo::create(0.2, -12), eng::RotateTo::create(0.1, 0))));
    }
    diceBadge_ = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/dice_badge.png", eng::Size(64, 64), "token", "#d32f2f"));
    diceBadge_->setPosition(eng::Vec2(215, 120));
    throwButton_->addChild(diceBadge_, 3);
    diceText_ = addDashLabel(diceBadge_, "", 28, eng::Vec2(32, 32));

    // Takes up the same corner as the throw button: the panel spans x 190 to 690, the button 465
    // to 695. Only one of them may be visible, which showThrowOrPanel sees to.
    outOfDice_ = eng::Node::create();
    outOfDice_->setPosition(eng::Vec2(440, 170));
    addChild(outOfDice_, 4, "out_of_dice");
    outOfDice_->addChild(eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/out_panel.png", eng::Size(500, 170), "panel", "#fff8e1", "#8d6e63")));
    eng::Label* hint =
        addDashLabel(outOfDice_, getStringById(kTextOutOfDice), 19, eng::Vec2(-80, 30), eng::Size(320, 80));
    hint->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    hint->setTextColor(eng::Color4B(255, 255, 255, 255));
    auto* ticketBack = eng::Sprite::createWithSpriteFrame(
        dashStyledFrame("dream_dash/ticket_back.png", eng::Size(260, 30), "bar", "#5d4037"));
    ticketBack->setPosition(eng::Vec2(-90, -48));
    outOfDice_->addChild(ticketBack, 1);
    auto* tickets = eng::ui::LoadingBar::create(
        dashStyledFrame("dream_dash/ticket_fill.png", eng::Size(254, 24), "bar", "#ab47bc")->getName(), 0);
    tickets->setPosition(eng::Vec2(-90, -48));
    outOfDice_->addChild(tickets, 2);
    ticketFill_ = tickets;
    ticketText_ = addDashLabel(outOfDice_, "", 20, eng::Vec2(-90, -48));
    dashStyledFrame("dream_dash/btn_play.png", eng::Size(150, 80), "button", "#43a047", "#ffffff");
    // Not made with makeButton, because that adds to the layer. As a child of outOfDice_ this
    // button appears and disappears with the panel.
    auto* play = eng::ui::Button::create("dream_dash/btn_play.png");
    play->setTag(kTagPlay);
    play->setPosition(eng::Vec2(170, -35));
    addButtonTouchConvention(
        play, [this](int t) { press(t); }, [this] { return !closing_; });
    outOfDice_->addChild(play, 3);
    addDashLabel(play, getStringById(kTextPlay), 30, eng::Vec2(75, 40), eng::Size(130, 56));
}

// Can be called again after the items change: the old icons leave the board before the list is
// cleared and filled from the newly loaded slots. It needs board_ to exist.
void LayerDreamDash::buildItems() {
    for (eng::Node* icon : slotIcons_) icon->removeFromParent();
    slotIcons_.clear();
    slots_ = loadSlots();
    for (const auto& [sq, code] : slots_) {
        eng::Node* icon = Inventory::createItemIcon(code, iconAmount(code), 0, false);
        // An empty node stands in for a missing icon, so slotIcons_ keeps one entry per slot in
        // the order of slots_.
        if (!icon) icon = eng::Node::create();
        icon->setScale(0.5f);
        icon->setPosition(onBoard(itemPoint(sq)) + eng::Vec2(0, 10));
        board_->addChild(icon, 5);
        slotIcons_.push_back(icon);
    }
    // A free gift of the stored window still waiting on the board comes back with it.
    if (getStoredBool("showGiftTime", false) && !getStoredBool("getGiftTime", false) &&
        getGiftTimeLeft() != kGiftWindow) {
        placeFreeGift();
    }
}

// --- drawing the state ----------------------------------------------------------------------------

void LayerDreamDash::refreshDice() {
    if (diceText_) diceText_->setString(std::to_string(getDice()));
    // Only the tickets towards the next batch are shown. The clamp comes first, since a negative
    // count would leave a negative remainder. A remainder of 3 reads "3/12" and fills the bar to
    // 25 percent.
    const int tickets = std::max(0, getTickets()) % kTicketsPerBatch;
    if (ticketText_) ticketText_->setString(std::to_string(tickets) + "/12");
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ticketFill_)) bar->setPercent(tickets * 100.0f / 12);
    // Checked before the button and the panel are swapped below, so a die that brings the button
    // back from hidden does so without sparkles or a badge pulse.
    if (throwButton_ && throwButton_->isVisible() && getDice() > 0 && diceBadge_) {
        for (const char* file : {"by/tlf_mos_truck.plist", "by/tlf_tra_season.plist"}) {
            addParticleEffect(throwButton_, file, diceBadge_->getPosition(), eng::Vec2(0.5f, 0.5f), 1.0f);
        }
        diceBadge_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.18, 1.5f),
                                                    eng::DelayTime::create(0.02),
                                                    eng::ScaleTo::create(0.18, 1.0f)));
    }
    // While busy_ is set the swap is held off, so the button and the panel do not change places
    // under a running animation.
    if (!busy_) showThrowOrPanel();
}

void LayerDreamDash::showThrowOrPanel() {
    // The throw shows only with a die to throw.
    const bool canThrow = getDice() >= 1;
    showNode(throwButton_, canThrow);
    showNode(outOfDice_, !canThrow);
}

// With moneyData at 100 the total is 300; 130 stored coins with 30 still in flight show as "100 /
// 300" and a third of the bar. The bar stops at 100 percent, while the text goes on counting past
// the total.
void LayerDreamDash::refreshMeter(bool pulse) {
    const int total = 3 * moneyData[board()];
    // The coins of a throw are stored at its tap; the meter fills as they arrive.
    const int shown = std::max(0, meterCoins() - coinsInFlight_);
    const float percent = std::min(100.0f, shown * 100.0f / total);
    // The bar is kept as a plain node. The cast yields null for a missing node as well as for one
    // of another type, so this line also covers a meter that has not been built.
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(meterFill_)) bar->setPercent(percent);
    if (meterText_) meterText_->setString(std::to_string(shown) + " / " + std::to_string(total));
    if (pulse && meterNode_) {
        meterNode_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.1, 1.06f), eng::ScaleTo::create(0.1, 1.0f)));
    }
}

void LayerDreamDash::refreshBonus(bool pulse) {
    if (bonusText_) bonusText_->setString(bonusLabel(bonusPot()));
    if (pulse && bonusNode_) {
        bonusNode_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15, 1.4f),
                                                    eng::DelayTime::create(0.105),
                                                    eng::ScaleTo::create(0.15, 1.0f)));
    }
}

// Called by the one-second timer and once on opening, so the text is not blank for the first
// second. Negative times are shown as zero.
void LayerDreamDash::refreshCountdown() {
    if (countdownText_)
        countdownText_->setString(getStringById(kTextEndsIn) + " " +
                                  formatDuration(std::max(0, getTimeLeft())));
    if (giftActive_ && giftText_) giftText_->setString(formatDurationShort(std::max(0, getGiftTimeLeft())));
}

// --- buttons ---------------------------------------------------------------------------------------

void LayerDreamDash::press(int tag) {
    // Covers all tags, so neither the shop nor the close button answers while busy_ is set. The
    // first-throw hint's own close button calls closeFirstThrowHint directly and is not held back
    // by this.
    if (busy_ || closing_) return;
    // The click belongs to these four tags; a throw and the closing of the hint make no sound
    // here.
    if (tag == kTagClose || tag == kTagShop || tag == kTagPlay || tag == kTagHelp)
        playSoundEffect("yk_cli_equivalent");
    switch (tag) {
        case kTagClose:
            playSoundEffect("yk_pol_classical");
            SceneHome::showLayer(kLayerBoardSelect);
            closeBoard();
            break;
        case kTagShop:
            openShop();
            break;
        case kTagThrow:
            throwDice();
            break;
        case kTagPlay:
            SceneHome::showLayer(SceneHome::kLayerLevelStart);
            break;
        case kTagHelp:
            if (eng::Node* home = SceneHome::instance) {
                // The name serves as the check that the help is open, so a second tap does not
                // stack another copy. The help hangs on the home scene and not on this layer.
                if (!home->getChildByName(LayerDreamDashHelp::kName)) {
                    home->addChild(LayerDreamDashHelp::create(), 12, LayerDreamDashHelp::kName);
                }
            }
            break;
        case kTagCloseHint:
            closeFirstThrowHint();
            break;
        default:
            break;
    }
}

// The shop is a child of this layer, so it moves, scales and leaves with the board. Looking it up
// by name keeps a second one from opening.
void LayerDreamDash::openShop() {
    if (getChildByName(LayerSaleDreamDash::kName)) return;
    addChild(LayerSaleDreamDash::create(), 12, LayerSaleDreamDash::kName);
}

// Setting closing_ first makes a repeated call return and turns off the buttons during the way
// out. The layer stays in the scene for about 0.42 seconds more, while the notification below goes
// out at once, so its receivers still find the board there.
void LayerDreamDash::closeBoard() {
    if (closing_) return;
    closing_ = true;
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.2, 0.96f), eng::DelayTime::create(0.2167),
                                    eng::RemoveSelf::create()));
    // The entry chain goes on with the board's leaving.
    eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
}

}  // namespace qb
