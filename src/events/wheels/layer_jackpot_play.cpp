/*
 * Runs the game on the finished board, from the tap on the drop button to the collected prize.
 * onDrop readies the ball and release() pays and lets it fall; the round then ends through a slot
 * contact, the catcher or the timer for a wedged ball, all of which lead to showPrize. That grants
 * the prize and hands over to presentPrize, and closing the panel resets the ball. busy_ spans the
 * whole round and blocks other input, while landed_ and caught_ keep one drop from being decided
 * twice.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/physics/physics_body.h"
#include "eng/physics/physics_contact.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_jackpot.h"
#include "home/scene_home.h"
#include "level/scene_game.h"

namespace qb {

namespace {

using eng::Vec2;

constexpr Vec2 kBallStart(65, 121);
// A caught ball is guided straight down the centre line from here, 200 points to kCatchEnd.
constexpr Vec2 kCatchStart(65, -395);
constexpr Vec2 kCatchEnd(65, -595);
constexpr float kReleaseDelay = 0.3f;
// Every drop tried ends in well under 8 s; a ball still among the parts after this long is wedged.
constexpr float kWedgedSeconds = 15.0f;
constexpr float kSettleSeconds = 0.4f;
constexpr float kPurchaseInterval = 1.0f;
// These follow the board's tag numbering: pegs end at 42 and the sounding parts at 49, which
// leaves out the catcher and the slot walls.
constexpr int kLastPeg = 42, kLastTagged = 49;
constexpr uint8_t kDropGrey = 180, kGiftGrey = 150;
constexpr int kTextTitle = 319, kTextDrop = 320, kTextGift = 321, kTextWon = 322, kTextCollect = 323,
              kTextVideo = 324, kTextHint = 326, kTextPlayer = 332;
// One entry for each possible picture index of a prize; it sizes the array that buildResult fills.
constexpr int kPrizePictures = 17;
constexpr int kBurstZ = 100;
constexpr float kPictureScale = 1.6f;
constexpr float kAvatarSize = 52;

// Sets state, touch and colour together so a button cannot look active while it is disabled. A
// null button is ignored.
void grey(eng::ui::Button* b, bool enabled, uint8_t level) {
    if (!b) return;
    b->setEnabled(enabled);
    b->setTouchEnabled(enabled);
    b->setColor(enabled ? eng::Color3B::WHITE : eng::Color3B(level, level, level));
}

// The two small buttons' labels are two words each: over two lines they keep a size that reads.
void setTwoLineLabel(eng::ui::Button* button, int textId) {
    auto* text = dynamic_cast<eng::ui::Text*>(button->getChildByName("Text"));
    if (!text) return;
    // Font size and text are set before the fit, which has to work on the final words.
    text->setFontSize(26);
    text->setTextHorizontalAlignment(eng::TextHAlignment::CENTER);
    setLocalizedText(text, textId, 2);
    const eng::Size size = button->getContentSize();
    fitTextToBox(text, eng::Size(size.width * 0.8f, size.height * 0.7f));
}
}  // namespace

eng::PhysicsBody* LayerJackpot::ballBody() const { return eng::PhysicsBody::of(ball_); }

// The ball's position is in board space, while the slot rectangles are in world space.
Vec2 LayerJackpot::ballWorld() const { return board_->convertToWorldSpace(ball_->getPosition()); }

// Labels and bars are created before the refresh calls that write to them; refreshGift comes last
// because it needs both the gift button and its bar.
void LayerJackpot::buildButtons() {
    eng::Label* title = board_ui::text(kTextTitle, 54);
    title->setPosition(Vec2(360, 1180));
    addChild(title, 5);

    closeButton_ = board_ui::button("X", eng::Size(84, 84), [this] { onClose(); });
    closeButton_->setPosition(Vec2(70, 1180 + (isTallScreen() ? 80 : 0)));
    addChild(closeButton_, 5);

    coinsText_ = board_ui::text("", 30, eng::Color3B(255, 214, 10));
    coinsText_->setPosition(Vec2(600, 1180));
    addChild(coinsText_, 5);
    refreshCoins();

    char name[64];
    std::snprintf(name, sizeof name, " %d", guestIndex());
    eng::Label* player = board_ui::text("", 24);
    setLocalizedText(player, kTextPlayer);
    // The index is appended after the localised word is set, since setting the text again would
    // drop it.
    player->setString(player->getString() + name);
    player->setPosition(Vec2(360 + kAvatarSize / 2, 1124));
    addChild(player, 5);
    // The player's picture just left of the name.
    eng::Sprite* avatar = board_art::avatar(guestIndex());
    avatar->setScale(kAvatarSize / static_cast<float>(board_art::kAvatarSide));
    // Measured from the centred label, so it needs the final text. With a name 100 wide at x = 386
    // the picture's centre is 386 - 50 - 26 - 6 = 304.
    avatar->setPosition(
        Vec2(player->getPositionX() - player->getContentSize().width / 2 - kAvatarSize / 2 - 6,
             player->getPositionY()));
    avatar->setName("Avatar");
    addChild(avatar, 5);
    eng::Label* hint = board_ui::text(kTextHint, 24, eng::Size(420, 64));
    hint->setPosition(Vec2(360, 1076));
    addChild(hint, 5);
    eng::ui::Button* help = board_ui::button("?", eng::Size(64, 64), [this] { showHelp(); });
    help->setPosition(Vec2(650, 1100));
    addChild(help, 5);

    dropButton_ = board_ui::button(kTextDrop, eng::Size(240, 96), [this] { onDrop(); });
    dropButton_->setPosition(Vec2(360, 110));
    addChild(dropButton_, 5);
    ballsText_ = board_ui::text("", 26);
    ballsText_->setPosition(Vec2(200, 48));
    dropButton_->addChild(ballsText_, 2);
    priceText_ = board_ui::text(std::to_string(kDropPrice), 26, eng::Color3B(255, 214, 10));
    // Same place as the ball count: refreshCounter shows one of the two, never both.
    priceText_->setPosition(Vec2(200, 48));
    dropButton_->addChild(priceText_, 2);
    // The caption keeps to the left of the price.
    if (eng::Node* t = dropButton_->getChildByName("Text")) {
        t->setPositionX(86);
        fitTextToBox(t, eng::Size(140, 67));
    }

    giftButton_ = board_ui::button(std::string(), eng::Size(170, 70), [this] { onFreeGift(); });
    setTwoLineLabel(giftButton_, kTextGift);
    giftButton_->setPosition(Vec2(130, 110));
    addChild(giftButton_, 5);
    eng::Sprite* barBack = board_art::panel(0x10002b, 40, 40);
    barBack->setScaleX(150 / 40.0f);
    barBack->setScaleY(16 / 40.0f);
    barBack->setPosition(Vec2(130, 56));
    addChild(barBack, 5);
    giftBar_ = board_art::panel(0x80ffdb, 40, 40);
    // Anchored at its left end, the bar grows to the right from x = 55, the left edge of the 150
    // wide background centred at 130.
    giftBar_->setAnchorPoint(Vec2(0, 0.5f));
    giftBar_->setPosition(Vec2(55, 56));
    giftBar_->setScaleY(12 / 40.0f);
    addChild(giftBar_, 6);

    videoButton_ = board_ui::button(std::string(), eng::Size(170, 70), [this] { onVideo(); });
    setTwoLineLabel(videoButton_, kTextVideo);
    videoButton_->setPosition(Vec2(590, 110));
    addChild(videoButton_, 5);
    eng::NotificationCenter::getInstance()->addObserver(this, NodeRewardedVideo::kWatchedNotification,
                                                        [this] {
                                                            // Videos can be watched for other rewards too; only
                                                            // one requested for a jackpot ball pays out here.
                                                            if (NodeRewardedVideo::type != kVideoJackpotBall)
                                                                return;
                                                            refreshVideo();
                                                            showPrize(kExtraBallPrize);
                                                        });
    addChild(NodeRewardedVideo::create());
    refreshGift();
}

void LayerJackpot::buildResult() {
    result_ = eng::Node::create();
    // Lets the fade on closing act on the whole panel through its root node.
    result_->setCascadeOpacityEnabled(true);
    result_->setVisible(false);
    addChild(result_, 30);
    board_ui::dim(result_, 150);
    eng::Sprite* panel = board_art::panel(0xffc857, 480, 420);
    panel->setPosition(Vec2(360, 700));
    result_->addChild(panel);
    eng::Label* won = board_ui::text(kTextWon, 44, eng::Size(420, 64));
    won->setPosition(Vec2(360, 860));
    won->setName("Title");
    result_->addChild(won, 1);
    // One picture per prize picture index: the prize's item with its amount.
    std::array<eng::Node*, kPrizePictures> pictures{};
    for (int index = 0; index <= kExtraBallPrize; ++index) {
        // Four draws cover each outcome of a random booster, so every picture showPrize may ask
        // for is prepared.
        for (long draw = 0; draw < 4; ++draw) {
            const Prize prize = prizeOf(index, draw);
            eng::Node*& picture = pictures[static_cast<size_t>(prize.picture)];
            // Several prizes may share a picture index; the first one met supplies the icon.
            if (!picture) picture = createPrizeIcon(prize, true);
        }
    }
    for (int i = 0; i < kPrizePictures; ++i) {
        // Unused indices get an empty node, so the list can be addressed directly by a prize's
        // picture index.
        eng::Node* picture =
            pictures[static_cast<size_t>(i)] ? pictures[static_cast<size_t>(i)] : eng::Node::create();
        picture->setPosition(Vec2(360, 720));
        picture->setVisible(false);
        picture->setName("success_" + std::to_string(i + 1));
        result_->addChild(picture, 1);
        prizePictures_.push_back(picture);
    }
    resultButton_ = board_ui::button(kTextCollect, eng::Size(220, 84), [this] { onCloseResult(); });
    resultButton_->setPosition(Vec2(360, 540));
    result_->addChild(resultButton_, 1);
    // Stays off until presentPrize has a prize to collect.
    grey(resultButton_, false, 150);
}

void LayerJackpot::resetBall() {
    eng::PhysicsBody* body = ballBody();
    body->setGravityEnable(false);
    body->setAngularVelocity(0);
    body->setVelocity(Vec2());
    // Catching or settling the ball turns its collisions off; without this the next drop would
    // fall through the pegs.
    body->setCollisionBitmask(eng::PhysicsBody::kAllBits);
    ball_->stopAllActions();
    ball_->setVisible(true);
    ball_->setPosition(kBallStart);
    ball_->setRotation(0);
    enableButtons(true);
    // Ends the round and makes the buttons react again.
    busy_ = false;
    refreshCounter();
}

void LayerJackpot::enableButtons(bool enable) {
    grey(dropButton_, enable, kDropGrey);
    grey(closeButton_, enable, kDropGrey);
}

void LayerJackpot::refreshCounter() {
    // With free balls left the button shows their number, otherwise the coin price.
    const int balls = getBalls();
    ballsText_->setString("x" + std::to_string(balls));
    ballsText_->setVisible(balls > 0);
    priceText_->setVisible(balls <= 0);
}

void LayerJackpot::refreshCoins() {
    if (coinsText_) coinsText_->setString(std::to_string(ItemCoins::count()));
}

void LayerJackpot::refreshGift() {
    const bool ready = freeGiftReady();
    grey(giftButton_, ready && !busy_, kGiftGrey);
    // While the bar runs its emptying animation the refresh leaves its width alone, or the yearly
    // repeated call would make it jump.
    if (giftBar_->getNumberOfRunningActions() == 0) {
        const float percent = giftPercent(getStoredInt("goodPercentIndex", 0));
        // Full width is a scale of 3.75; 40 percent gives 1.5, which is 60 points.
        giftBar_->setScaleX(150 / 40.0f * percent / 100.0f);
    }
}

void LayerJackpot::onDrop() {
    if (busy_) return;
    landed_ = false;
    caught_ = false;
    // Only decides whether a round may start; the payment itself is taken in release().
    if (dropPayment() != DropPay::CannotPay) {
        busy_ = true;
        playSoundEffect("yk_inh_unusual");
        grey(dropButton_, false, kDropGrey);
        addBurst(board_, "by/tlf_typ_inline.plist", ball_->getPosition(), kBurstZ);
    } else {
        eng::NotificationCenter::getInstance()->postNotification(ItemCoins::kShowCoinsStore);
    }
    // Reached also when the store was opened. In that case busy_ is still false and release()
    // returns without dropping the ball.
    eng::PhysicsBody* body = ballBody();
    body->setRestitution(1.1f);
    body->setRotationEnable(true);
    body->setVelocity(Vec2());
    body->setAngularVelocity(0);
    board_ui::after(ball_, kReleaseDelay, [this] { release(); });
}

void LayerJackpot::release() {
    // A store that opened over the board took nothing: the ball stays ready.
    if (!busy_ || !payDrop()) return;
    ballBody()->setGravityEnable(true);
    enableButtons(false);
    refreshCounter();
    for (eng::Node* g : glows_) g->setVisible(false);
    // Each timer remembers its drop's number. If the timer of drop 3 fires while drop 4 is
    // falling, the numbers differ and nothing happens.
    const int drop = ++drops_;
    board_ui::after(this, kWedgedSeconds, [this, drop] {
        if (drop == drops_ && busy_ && !landed_ && !caught_) settleWedgedBall();
    });
}

void LayerJackpot::settleWedgedBall() {
    // A paid drop must end: the wedged ball drops into the slot below it (the nearest one).
    const eng::Vec2 world = ballWorld();
    // The rectangles are stored for the unraised board, so only the height needs the shift; the
    // search for the nearest slot compares x alone.
    const float shift = isTallScreen() ? 80.0f : 0.0f;
    const auto& slots = slotRects();
    int nearest = 0;
    for (int i = 1; i < kSlots; ++i) {
        const float d = std::abs(slots[static_cast<size_t>(i)].getMidX() - world.x);
        // Strictly smaller, so on a tie the slot with the lower index wins.
        if (d < std::abs(slots[static_cast<size_t>(nearest)].getMidX() - world.x)) nearest = i;
    }
    const eng::Rect& r = slots[static_cast<size_t>(nearest)];
    eng::PhysicsBody* body = ballBody();
    body->setGravityEnable(false);
    body->setVelocity(Vec2());
    body->setAngularVelocity(0);
    // The ball glides in a straight line to the slot and must not be stopped by parts on the way.
    body->setCollisionBitmask(0);
    // Set before the glide so that neither a contact nor the catcher can award a second prize.
    landed_ = true;
    const eng::Vec2 target = board_->convertToNodeSpace(eng::Vec2(r.getMidX(), r.getMidY() + shift));
    ball_->runAction(eng::MoveTo::create(kSettleSeconds, target));
    board_ui::after(this, kSettleSeconds, [this, nearest] { showPrize(nearest); });
}

// Returns true on every path, so each collision is carried out; the handler only watches.
bool LayerJackpot::onContactBegin(eng::PhysicsContact& contact) {
    eng::Node* a = contact.getNodeA();
    eng::Node* b = contact.getNodeB();
    if (!a || !b) return true;
    // The ball may be reported as either node of the pair. Contacts without it are ignored.
    eng::Node* other = a == ball_ ? b : b == ball_ ? a : nullptr;
    if (!other) return true;
    const int tag = other->getTag();
    if (tag >= 1 && tag <= kLastPeg) glows_[static_cast<size_t>(tag - 1)]->setVisible(true);
    if (tag >= 1 && tag <= kLastTagged) playSoundEffect("yk_opa_rule");
    if (!result_->isVisible() && !landed_ && busy_) {
        // The slot is found from where the ball is, not from what it touched, so hitting a slot's
        // outer wall does not count as landing in it.
        if (const std::optional<int> slot = slotAt(ballWorld(), isTallScreen())) {
            playSoundEffect("yk_scr_viable");
            showPrize(*slot);
        }
    }
    return true;
}

// Once a second it credits coin packs and refreshes the gift; on every frame it checks whether the
// ball has reached the catcher's entry.
void LayerJackpot::update(float dt) {
    purchaseTimer_ += dt;
    if (purchaseTimer_ >= kPurchaseInterval) {
        purchaseTimer_ = 0;
        SceneGame::creditCoinPacks(this);
        refreshGift();
    }
    const float catcherX = catcher_->getPositionX();
    if (busy_ && !landed_ && entersCatcher(ball_->getPosition(), caught_)) {
        caught_ = true;
        // The current and previous positions tell which way the cup is moving, from which the
        // length of the fall is worked out.
        ballToCatcher(catchSeconds(catcherX, previousCatcherX_));
    }
    // Stored after the check, since the check needs the position of the frame before.
    previousCatcherX_ = catcherX;
}

void LayerJackpot::ballToCatcher(float seconds) {
    eng::PhysicsBody* body = ballBody();
    body->setGravityEnable(false);
    body->setVelocity(Vec2());
    body->setAngularVelocity(0);
    // The guided ball passes through the slot's floor into the catcher.
    body->setCollisionBitmask(0);
    ball_->setPosition(kCatchStart);
    ball_->runAction(eng::MoveTo::create(seconds, kCatchEnd));
    // Runs as long as the move, so the prize appears when the ball reaches the cup.
    board_ui::after(this, seconds, [this] { showPrize(kMiddleSlot); });
}

// Common end of a drop and also the payout of a watched video. The prize is granted before
// anything is shown, so it does not depend on the player pressing the collect button.
void LayerJackpot::showPrize(int index) {
    lastPrize_ = index;
    landed_ = true;
    eng::PhysicsBody* body = ballBody();
    // The middle slot's prize comes from the catcher, so the ball vanishes into the cup.
    if (index == kMiddleSlot) {
        ball_->setVisible(false);
        body->setAngularVelocity(0);
    }
    body->setVelocity(Vec2());
    for (eng::Node* p : prizePictures_) p->setVisible(false);
    addBurst(board_, "by/tlf_sig_path.plist", ball_->getPosition(), kBurstZ);

    // The draw from 0 to 3 matters for slots with a random booster, where it selects the item.
    const Prize prize = prizeOf(index, lrand48() % 4);
    grantPrize(prize);
    settleDrop();
    presentPrize(index, prize);
}

// Shows a prize without granting it. onFreeGift calls it directly because takeFreeGift has by then
// added the ball.
void LayerJackpot::presentPrize(int index, const Prize& prize) {
    lastPrize_ = index;
    landed_ = true;
    prizePictures_[static_cast<size_t>(prize.picture)]->setVisible(true);
    if (index == kExtraBallPrize) board_ui::after(this, 3.0f, [this] { refreshCounter(); });

    // A fade from the last closing may still be running and would end by hiding the new panel, so
    // it is stopped and the opacity restored.
    result_->stopAllActions();
    result_->setOpacity(255);
    result_->setVisible(true);
    eng::Node* picture = prizePictures_[static_cast<size_t>(prize.picture)];
    picture->setScale(0.1f);
    picture->setRotation(0);
    // Grows from 0.1 past its size to 1.92, then settles at 1.6.
    picture->runAction(eng::Sequence::create(eng::ScaleTo::create(1.0f, kPictureScale * 1.2f),
                                             eng::ScaleTo::create(0.53f, kPictureScale)));
    // The picture turns; its amount stays upright under it.
    eng::Node* turning = picture->getChildByName("Image_Picture");
    if (!turning) turning = picture;
    turning->stopAllActions();
    turning->setRotation(0);
    turning->runAction(eng::RotateBy::create(4.0f, 720));
    if (eng::Node* title = result_->getChildByName("Title")) {
        title->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.18f, 1.3f), eng::ScaleTo::create(0.18f, 1.0f)));
    }
    playResultEffects();
    grey(resultButton_, true, 150);
    // A ball given outside a drop (gift, video) leaves the board as it was.
    if (!busy_) busy_ = true;
}

void LayerJackpot::onCloseResult() {
    // Switched off first, so a second tap during the half second of fading does not close the
    // panel again.
    grey(resultButton_, false, 150);
    ball_->stopAllActions();
    result_->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::Hide::create()));
    resetBall();
}

void LayerJackpot::onClose() {
    if (busy_) return;
    playSoundEffect("yk_for_short");
    // Stops the frame checks before the scene change begins.
    unscheduleUpdate();
    SceneHome::returnToHome(kEnterFromEvent);
}

void LayerJackpot::onFreeGift() {
    if (busy_) return;
    playSoundEffect("yk_cli_equivalent");
    // Comparing the count before and after tells whether this gift filled the meter and turned
    // into a ball.
    const int before = getBalls();
    const std::optional<float> percent = takeFreeGift();
    // No value means no gift was taken, and the bar and button stay as they are.
    if (!percent) return;
    grey(giftButton_, false, kGiftGrey);
    giftBar_->setScaleX(150 / 40.0f * std::min(*percent, 100.0f) / 100.0f);
    if (getBalls() > before) {
        // Drains the full bar while the ball is presented; refreshGift keeps off it for these 2.5
        // s.
        giftBar_->runAction(eng::ScaleTo::create(2.5f, 0, giftBar_->getScaleY()));
        presentPrize(kExtraBallPrize, prizeOf(kExtraBallPrize, 0));
    }
}

void LayerJackpot::onVideo() {
    if (busy_ || !NodeRewardedVideo::isReady) return;
    playSoundEffect("yk_cli_equivalent");
    // Nothing is paid here. The ball comes through the observer set in buildButtons once the video
    // has been watched.
    NodeRewardedVideo::requestRewardedVideo(kVideoJackpotBall);
}

}  // namespace qb
