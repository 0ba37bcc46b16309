/*
 * Carries out a furniture purchase in the villa layer and plays what follows. playBuyAnimation
 * expects bought_ to hold the raised count already, so buyNextPiece has to run before it. Stars
 * fly to the badge while one timed sequence on the layer tells the bar, calls revealPiece, moves
 * the badge and ends in checkRoomComplete. The choice between pop and fade and the wait for the
 * badge come from villa::revealOf.
 */
#include <algorithm>

#include "core/common_helpers.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/action/animate.h"
#include "eng/layout/action_timeline.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/item_villa_bar.h"
#include "home/villa/item_villa_star.h"
#include "home/villa/villa_art.h"
#include "home/villa/villa_rules.h"

namespace qb {

namespace {
constexpr const char* kStarFrame = "care/put/exce_word.png";
constexpr float kStarGap = 0.12f;
constexpr float kFlightSeconds = 0.8f;
constexpr float kPieceScale = 1.428f;
constexpr float kTallStartDrop = 160;
const eng::Vec2 kFallbackStart(360, 1120);
}  // namespace

// claimGift gets just the room, so buyPiece has to store the raised count before it runs. The
// returned gift is dropped here because the bar shows it later.
void GameVillaLayer::buyNextPiece() {
    bought_ = villa::buyPiece(room_);
    ItemVillaBar::claimGift(room_);
}

void GameVillaLayer::playBuyAnimation(int price) {
    if (starSprites_.empty()) {
        for (int i = 0; i < kStarSprites; ++i) {
            eng::Sprite* star = eng::Sprite::createWithSpriteFrameName(kStarFrame);
            if (!star) star = eng::Sprite::create(kStarFrame);
            star->setGlobalZOrder(10);
            addChild(star, 20 - i);
            starSprites_.push_back(star);
        }
    }
    setTouchLock(true);
    SceneHome* scene = home();
    ItemVillaStar* counter = ItemVillaStar::of(scene);
    eng::Vec2 start = counter ? counter->iconWorldPosition() : kFallbackStart;
    if (isTallScreen()) start.y -= kTallStartDrop;
    const eng::Vec2 end =
        badgeButton_ ? badgeButton_->convertToWorldSpaceAR(eng::Vec2()) : eng::Vec2(360, 640);
    // The control points are worked out in world coordinates and converted afterwards, since the
    // star sprites are children of this layer.
    const auto [c1, c2] = villa::flightControls(start, end);
    const eng::Vec2 startLocal = convertToNodeSpace(start), endLocal = convertToNodeSpace(end);
    const eng::BezierConfig path{convertToNodeSpace(c1), convertToNodeSpace(c2), endLocal};

    // The price is what must be held, but the flight takes six at most: price 3 takes 3 stars,
    // price 15 takes 6.
    const int n = std::min(price, 6);
    setStarNum(getStarNum() - n);
    firstStarArrived_ = false;
    for (eng::Node* star : starSprites_) {
        star->stopAllActions();
        star->setVisible(false);
        star->setPosition(startLocal);
        star->setScale(0.28f);
    }
    for (int i = 0; i < n; ++i) {
        eng::Node* star = starSprites_[i];
        auto* arrive = eng::CallFunc::create([this, endLocal] {
            playSoundEffect("yk_arr_dull");
            if (!firstStarArrived_) {
                firstStarArrived_ = true;
                if (eng::Animation* anim = addAnimation("img_put_up", 15, 0.06f, "villa_put_up", 0)) {
                    eng::Sprite* flash = eng::Sprite::create();
                    flash->setPosition(endLocal);
                    addChild(flash, 2);
                    flash->runAction(
                        eng::Sequence::create(eng::Animate::create(anim), eng::RemoveSelf::create()));
                }
                addParticleEffect(this, "by/tlf_sin_median.plist", endLocal, eng::Vec2(0.5f, 0.5f), 1.0f);
            }
            if (ItemVillaStar* c = ItemVillaStar::of(home())) c->refresh();
        });
        // Star i leaves after 0.12 * i s and lands 0.8 s later: the first at 0.8 s, a sixth at 1.4
        // s, before the touch lock ends at 1.6 s.
        star->runAction(eng::Sequence::create(eng::Show::create(),
                                              eng::DelayTime::create(kStarGap * static_cast<float>(i)),
                                              eng::Spawn::create(eng::BezierTo::create(kFlightSeconds, path),
                                                                 eng::ScaleTo::create(kFlightSeconds, 0.3f)),
                                              arrive, eng::Hide::create()));
    }

    // The reveal and the badge's next place follow the first star.
    const int count = bought_;
    // The count is captured by value, so the reveal shows the piece of this purchase whatever
    // bought_ holds by then.
    const float badgeWait = villa::revealOf(room_, count).badgeWait;
    eng::Node* first = n > 0 ? starSprites_[0] : nullptr;
    // Counted from the start: badge hidden at 1.0 s, touches freed and bar told at 1.6 s, piece
    // revealed at 1.8 s, badge moved at 3.1 s with the default wait of 1.3 s, completion checked
    // 0.05 s after that.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0), eng::CallFunc::create([this] { showNode(badge_, false); }),
        eng::DelayTime::create(0.6), eng::CallFunc::create([this, endLocal] {
            setTouchLock(false);
            SceneHome* scene = home();
            if (auto* bar =
                    scene ? dynamic_cast<ItemVillaBar*>(scene->getChildByName("ItemVillaBar")) : nullptr)
                bar->collect(endLocal);
        }),
        eng::DelayTime::create(0.2), eng::CallFunc::create([this, first, count] {
            if (first) first->setVisible(false);
            revealPiece(count);
        }),
        eng::DelayTime::create(badgeWait), eng::CallFunc::create([this] {
            stopNodeActions(badgeButton_);
            placeBadge();
            scrollToNextPiece(2);
        }),
        eng::DelayTime::create(0.05), eng::CallFunc::create([this] { checkRoomComplete(); })));
}

void GameVillaLayer::popNode(eng::Node* node, float delay, float base) {
    if (!node) return;
    const float k = base / kPieceScale;
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(255);
    node->setScale(0.743f * k);
    node->setRotation(0);
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::Spawn::create(eng::ScaleTo::create(0.2, 1.627f * k, 2.056f * k), eng::RotateTo::create(0.2, 3)),
        eng::Spawn::create(eng::ScaleTo::create(0.14, 1.514f * k, 1.685f * k),
                           eng::RotateTo::create(0.14, 1.67f)),
        eng::Spawn::create(eng::ScaleTo::create(0.17, base), eng::RotateTo::create(0.17, 0))));
}

namespace {
void fadeIn(eng::Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(eng::FadeIn::create(1.0));
}
}  // namespace

// `c` is the count after the purchase, so the piece to show is c - 1: count 14 shows piece 13 and,
// in room 0, fades out piece 12.
void GameVillaLayer::revealPiece(int c) {
    playSoundEffect("yk_cap_child");
    stopNodeActions(badgeButton_);
    if (confirmTimeline_) confirmTimeline_->gotoFrameAndPause(150);
    const villa::RevealPlan plan = villa::revealOf(room_, c);
    eng::Node* shown = piece(c - 1);
    if (plan.kind == villa::RevealKind::Pop) {
        popNode(shown, plan.popDelay, kPieceScale);
    } else {
        fadeIn(shown);
    }
    for (const villa::Companion& companion : plan.companions) {
        eng::Node* node = findVillaNode(content_, companion.node);
        if (companion.kind == villa::RevealKind::Pop) {
            popNode(node, companion.delay, 1.0f);
        } else {
            fadeIn(node);
        }
    }
    if (plan.fadeOutPiece12) {
        if (eng::Node* old = piece(12))
            old->runAction(eng::Sequence::create(eng::FadeOut::create(1.0), eng::Hide::create()));
    }
    for (const villa::Decoration& d : villa::decorationsOf(room_)) {
        eng::Node* node = findVillaNode(content_, getNameTableEntry(d.entry));
        if (node && !node->isVisible() && villa::isDecorationVisible(room_, d.tag, c)) fadeIn(node);
    }
    if (eng::Node* old = oldPiece(c - 1)) {
        // Where the plan sets this flag the new piece fades in over 1 s, and the old one stays
        // opaque for that second instead of thinning out at the same time.
        if (plan.hideOldAtOnce) {
            old->runAction(eng::Sequence::create(eng::DelayTime::create(1.0), eng::Hide::create()));
        } else {
            old->runAction(eng::Sequence::create(eng::FadeOut::create(1.0), eng::Hide::create()));
        }
    }
}

// highestRoom_ is compared before it is read again from the store, which buyPiece has already
// moved on: when room 1 fills, a copy of 1 still matches while the store says 2. Refreshing the
// copy keeps a second call from playing the unlock again.
void GameVillaLayer::checkRoomComplete() {
    bought_ = villa::storedBought(room_);
    if (bought_ < pieces_) {
        showNode(badge_, true);
        updateFinger();
        return;
    }
    showNode(badge_, false);
    showNode(confirm_, false);
    if (room_ != highestRoom_) return;
    highestRoom_ = villa::storedMaxRoom();
    // Only a completion plays the unlock; rooms 0 to 3 unlock a next villa.
    if (room_ < villa::kLastRoom) {
        // Set before the notification, so the flag is already up for whoever answers it.
        ItemVillaBar::villaGiftPending = true;
        eng::NotificationCenter::getInstance()->postNotification(kShowVillaView);
    }
}

}  // namespace qb
