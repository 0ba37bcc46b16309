/*
 * Turns touches on a villa room into pet drags, room pans, furniture bounces and purchases.
 * beginTouch, moveTouch and endTouch follow the finger, and the path length gathered in
 * dragDistance_ lets onFurnitureTouch tell a tap from a pan. A tap goes through
 * villa::reduceFurnitureTouch, whose answer opens or closes the confirm popup, buys a piece or
 * shows the shortage notice. petBusy_ and speechShowing_ hold off overlapping pet animations and
 * speeches until a delayed action clears them.
 */
#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/villa_rules.h"

namespace qb {

namespace {
constexpr int kConfirmTextId = 304;
constexpr int kNotEnoughStarsTextId = 150;
constexpr int kFirstSpeechTextId = 213;
constexpr int kSpeechLines = 22;
constexpr float kPetHalfWidth = 65, kPetHalfHeight = 100;
// How long a reaction holds petBusy_ before the idle sequence takes over again.
constexpr float kDanceSeconds = 1.53333f, kSmileSeconds = 1.333333f;
constexpr float kSpeechSeconds = 3.833333f;
constexpr float kLaterIdlePeriod = 16.833332f;
// A drag longer than this pans the room; its release is not a tap.
constexpr float kTapSlop = 12;
constexpr float kSpeechHalfWidth = 180;
const eng::Color3B kPieceTint{213, 213, 213};
const eng::Color3B kWhite{255, 255, 255};

// k is the offset from kFirstSpeechTextId, not a text id: k = 3 stands for text 216 and gives
// true, k = 8 stands for text 221 and gives false.
bool twoLineSpeech(int k) {
    return (k >= 1 && k <= 7) || k == 12 || k == 14 || k == 15 || k == 17 || k == 18 || k == 20;
}

// The pieces that tint and the decorations that bounce along with them, per room.
struct Reaction {
    int tag;
    std::vector<int> entries;
};
// One row per room, indexed by the clamped room number. An empty entry list means the piece tints
// and bounces alone; {12, {793}} in the second row takes the nodes named by entry 793 along with
// piece 12.
const std::vector<Reaction>& reactionsOf(int room) {
    static const std::vector<std::vector<Reaction>> table = {
        {{3, {781}}, {6, {782}}, {16, {785}}, {19, {786}}, {22, {787}}},
        {{2, {}}, {3, {}}, {4, {}}, {12, {793}}},
        {{2, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {9, {}}, {15, {}}, {17, {}}},
        {{2, {807}}, {4, {}}, {5, {808}}, {6, {}}, {7, {809}}, {9, {}}, {15, {}}, {17, {}}},
        {{3, {}}, {4, {}}, {19, {821}}, {25, {}}},
    };
    return table[villa::clampRoom(room)];
}
}  // namespace

// --- the pan and the pet -------------------------------------------------------------------------

void GameVillaLayer::beginTouch(eng::Vec2 location) {
    // The drag state is reset before the pet is looked up, so a room without a pet still measures
    // its pans from zero.
    if (!isShown) return;
    dragDistance_ = 0;
    petDragging_ = false;
    if (!pet_) return;
    const eng::Vec2 at = pet_->getParent()->convertToWorldSpace(pet_->getPosition());
    // The pet's grab box is fixed in world units and includes its edges: with the pet at (300,
    // 400) it spans x 235 to 365 and y 300 to 500.
    if (std::abs(location.x - at.x) <= kPetHalfWidth && std::abs(location.y - at.y) <= kPetHalfHeight) {
        petDragging_ = true;
        // Grabbing a pet that is still reacting drags it but does not restart the animation. The
        // flag also keeps idleStep from cutting the reaction short.
        if (!petBusy_) {
            petBusy_ = true;
            const bool dance = lrand48() % 2 == 1;
            if (petSkeleton_) petSkeleton_->setAnimation(0, dance ? "dance" : "smile", false);
            runAction(eng::Sequence::create(eng::DelayTime::create(dance ? kDanceSeconds : kSmileSeconds),
                                            eng::CallFunc::create([this] {
                                                petBusy_ = false;
                                                playIdleSequence();
                                            })));
        }
    }
}

void GameVillaLayer::moveTouch(eng::Vec2 /*location*/, eng::Vec2 delta) {
    if (!isShown) return;
    // Adds up the path, not the distance from the start: 7 units right and 7 back make 14, which
    // is past kTapSlop although the finger is back where it began. Pet drags count as well, so a
    // moved pet does not speak on release.
    dragDistance_ += delta.length();
    if (petDragging_ && pet_) {
        pet_->setPosition(villa::clampPet(room_, pet_->getPosition() + delta));
        return;
    }
    const float height = isTallScreen() ? 1440 : 1280;
    const eng::Vec2 scale(content_->getScaleX(), content_->getScaleY());
    // Stops whatever motion the room is running, which would otherwise keep moving it against the
    // finger.
    content_->stopAllActions();
    content_->setPosition(villa::clampPan(room_, content_->getPosition() + delta, scale, height));
}

void GameVillaLayer::endTouch(eng::Vec2 /*location*/) {
    if (!isShown) return;
    if (petDragging_ && pet_) {
        // The position is kept per room and loses its fraction in the cast: 123.8 is stored as
        // 123.
        setStoredInt(villa::petXKey(room_), static_cast<int>(pet_->getPositionX()));
        setStoredInt(villa::petYKey(room_), static_cast<int>(pet_->getPositionY()));
    }
    petDragging_ = false;
}

// Without a pet node the method leaves early and speech_ is not created here, which is why
// showPetSpeech tests it. A skeleton that fails to load still leaves a pet that can be dragged and
// can speak.
void GameVillaLayer::setUpPet() {
    pet_ = childByEntry(content_, kPetEntry);
    if (!pet_) return;
    bindButton(pet_, villa::kPetTag);
    const eng::Size size = pet_->getContentSize();
    petSkeleton_ = eng::SkeletonAnimation::createWithFile(kPetSkeleton,
                                                          "hon_beautiful/hon_toronto/tolbo_pet.atlas", 1.0f);
    if (petSkeleton_) {
        petSkeleton_->setPosition(eng::Vec2(size.width / 2, 10));
        pet_->addChild(petSkeleton_, 1);
        petSkeleton_->setAnimation(0, "idle1", true);
    }
    const std::string speechFile = getNameTableEntry(kSpeechEntry);
    speech_ = eng::LayoutLoader::createNode(speechFile);
    speech_->setPosition(eng::Vec2(size.width / 2, 270));
    // Order 20 against the skeleton's 1 draws the bubble over the pet.
    pet_->addChild(speech_, 20);
    speechTimeline_ = eng::LayoutLoader::createTimeline(speechFile);
    speech_->runAction(speechTimeline_);
    // Holds the bubble on its first frame until showPetSpeech plays the timeline.
    speechTimeline_->gotoFrameAndPause(0);
}

void GameVillaLayer::idleStep(float dt) {
    idleTimer_ += dt;
    // The small tolerance lets a float sum that lands just under the period count as due. While
    // the pet is busy the timer keeps growing, so an overdue sequence starts on the first step
    // after the reaction ends.
    if (idleTimer_ + 1e-6f < idlePeriod_ || petBusy_) return;
    playIdleSequence();
    idleTimer_ = 0;
    idlePeriod_ = kLaterIdlePeriod;
}

// setAnimation replaces whatever track 0 is playing and each addAnimation queues behind it. The
// last idle1 loops, so the pet keeps moving until the next sequence or reaction.
void GameVillaLayer::playIdleSequence() {
    if (!petSkeleton_) return;
    petSkeleton_->setAnimation(0, "idle1", false);
    petSkeleton_->addAnimation(0, "idle2", false);
    petSkeleton_->addAnimation(0, "idle1", false);
    petSkeleton_->addAnimation(0, "idle3", false);
    petSkeleton_->addAnimation(0, "idle1", true);
}

void GameVillaLayer::showPetSpeech() {
    if (speechShowing_ || !speech_) return;
    speechShowing_ = true;
    // The bubble leans in from the screen's edge so its line stays readable.
    const float centre = pet_->getContentSize().width / 2;
    const float worldX = pet_->convertToWorldSpace(eng::Vec2(centre, 0)).x;
    // Dividing by the pet's scale turns the width into the pet's own units; the lower bound of
    // 0.01 avoids a division by zero.
    const float half = kSpeechHalfWidth / std::max(pet_->getScaleX(), 0.01f);
    // Shifts the bubble by the distance between the pet's centre and the allowed range. At scale 1
    // half is 180 and the range 190 to 530, so a pet at x 100 moves its bubble 90 to the right,
    // while one at 300 leaves it centred.
    speech_->setPositionX(centre + std::clamp(worldX, half + 10, 710 - half) - worldX);
    speechTimeline_->gotoFrameAndPlay(0, 220, false);
    // Gives 0 to 21, hence texts 213 to 234. Raising kSpeechLines needs those texts to exist and
    // twoLineSpeech to know which of them are long.
    const int k = static_cast<int>(lrand48() % kSpeechLines);
    eng::Node* text = childByEntry(speech_->getChildByName("guide"), kTextEntry);
    if (twoLineSpeech(k)) {
        setLocalizedText(text, getStringById(kFirstSpeechTextId + k), 2);
        fitTextToBox(text, eng::Size(330, 75));
    } else {
        setLocalizedText(text, kFirstSpeechTextId + k);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(kSpeechSeconds),
                                    eng::CallFunc::create([this] { speechShowing_ = false; })));
}

// --- the buttons ---------------------------------------------------------------------------------

std::vector<eng::Node*> GameVillaLayer::reactingNodes(int tag) const {
    std::vector<eng::Node*> nodes;
    for (const Reaction& r : reactionsOf(room_)) {
        if (r.tag != tag) continue;
        nodes.push_back(piece(tag));
        // Goes through all children without stopping at a match, since several decorations may
        // share a name.
        for (int entry : r.entries)
            for (eng::Node* child : content_->getChildren())
                if (child->getName() == getNameTableEntry(entry)) nodes.push_back(child);
    }
    return nodes;
}

void GameVillaLayer::pressPiece(int tag) {
    eng::Node* button = piece(tag);
    // A tag without a furniture piece may belong to a decoration, which is found by the name its
    // entry gives.
    if (!button) {
        for (const villa::Decoration& d : villa::decorationsOf(room_))
            if (d.tag == tag) button = content_->getChildByName(getNameTableEntry(d.entry));
    }
    // The steps take 0.15 + 0.15 + 0.1 + 0.1 = 0.5 s, during which a widget stays disabled; its
    // last step enables it again. The two moves cancel out, and the node ends at scale 1.428
    // whatever scale it had before. Nodes that are not widgets bounce too.
    auto bounce = [](eng::Node* node) {
        auto* widget = dynamic_cast<eng::ui::Widget*>(node);
        if (widget) widget->setEnabled(false);
        node->runAction(eng::Sequence::create(
            eng::MoveBy::create(0.15, eng::Vec2(0, 15)), eng::MoveBy::create(0.15, eng::Vec2(0, -15)),
            eng::ScaleTo::create(0.1, 1.55f, 1.35f), eng::ScaleTo::create(0.1, 1.428f),
            eng::CallFunc::create([widget] {
                if (widget) widget->setEnabled(true);
            })));
    };
    std::vector<eng::Node*> nodes = reactingNodes(tag);
    if (nodes.empty() && button) nodes.push_back(button);
    for (eng::Node* node : nodes) {
        if (!node) continue;
        bounce(node);
        // A button that bounces without a listed reaction is not tinted, because releasePiece
        // restores white on listed nodes and would leave it grey.
        if (!reactingNodes(tag).empty()) node->setColor(kPieceTint);
    }
}

void GameVillaLayer::releasePiece(int tag) {
    for (eng::Node* node : reactingNodes(tag))
        if (node) node->setColor(kWhite);
}

// BEGAN gives the visual press, CANCELED takes the tint back, and ENDED does the work. The sound
// and the tint reset come before the pan test, so a release that ends a pan also clicks and
// restores the colour.
void GameVillaLayer::onFurnitureTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!touchesAllowed()) return;
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    const int t = node->getTag();
    if (type == eng::ui::TouchEventType::BEGAN) {
        if (villa::pressReacts(room_, t)) pressPiece(t);
        return;
    }
    if (type == eng::ui::TouchEventType::CANCELED) {
        releasePiece(t);
        return;
    }
    if (type != eng::ui::TouchEventType::ENDED) return;
    playSoundEffect(kSoundButton);
    // Exactly 12 units still count as a tap.
    releasePiece(t);
    // The release that ends a pan of the room is not a tap.
    if (dragDistance_ > kTapSlop) return;
    if (t == villa::kPetTag) showPetSpeech();
    // Read again from the store on every tap, so the decision rests on the saved progress and not
    // on an older copy.
    bought_ = villa::storedBought(room_);
    const villa::TouchOutcome out =
        villa::reduceFurnitureTouch(room_, t, bought_, confirmOpen_, getStarNum());
    switch (out.action) {
        case villa::TouchAction::Buy:
        case villa::TouchAction::NotEnoughStars:
            // Both outcomes answer an open popup, so it plays its closing frames and its state is
            // cleared before the purchase or the notice starts.
            confirmOpen_ = false;
            if (confirmTimeline_) confirmTimeline_->gotoFrameAndPlay(155, 175, false);
            stopNodeActions(badgeButton_);
            if (out.action == villa::TouchAction::NotEnoughStars) {
                showNotEnoughStars();
            } else {
                buyNextPiece();
                playBuyAnimation(villa::priceOf(room_));
            }
            break;
        case villa::TouchAction::OpenConfirm:
            showNode(finger_, false);
            openConfirm(true);
            break;
        case villa::TouchAction::CloseConfirm:
            closeConfirm();
            break;
        case villa::TouchAction::None:
            break;
    }
}

// The opening frames 0 to 45 last 0.75 s at 60 frames a second; the delayed call then loops frames
// 45 to 145 while the popup waits for an answer. confirmOpen_ is set even without a timeline,
// since the next tap is judged by it.
void GameVillaLayer::openConfirm(bool setText) {
    if (setText && confirmText_) setLocalizedText(confirmText_, kConfirmTextId);
    if (confirmTimeline_) {
        confirmTimeline_->gotoFrameAndPlay(0, 45, false);
        eng::ActionTimeline* timeline = confirmTimeline_;
        confirm_->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.75),
            eng::CallFunc::create([timeline] { timeline->gotoFrameAndPlay(45, 145, true); })));
    }
    confirmOpen_ = true;
}

void GameVillaLayer::closeConfirm() {
    if (confirmTimeline_) {
        // An open popup plays its way out; a closed one jumps straight to frame 150, so calling
        // this with nothing open shows no closing animation.
        if (confirmOpen_) {
            confirmTimeline_->gotoFrameAndPlay(155, 175, false);
        } else {
            confirmTimeline_->gotoFrameAndPause(150);
        }
    }
    stopNodeActions(badgeButton_);
    confirmOpen_ = false;
}

void GameVillaLayer::showNotEnoughStars() {
    SceneHome* scene = home();
    if (!scene) return;
    const std::string name = getNameTableEntry(kNoticeNameEntry);
    const std::string file = getNameTableEntry(kNoticeEntry);
    eng::Node* notice = scene->getChildByName(name);
    // The notice is built once per scene and found by name afterwards. Later calls replay it with
    // a fresh timeline.
    if (!notice) {
        notice = eng::LayoutLoader::createNode(file);
        notice->setPosition(eng::Vec2(360, isTallScreen() ? 720 : 640));
        scene->addChild(notice, 20, name);
        showNode(childByEntry(notice, 702), false);
        eng::Node* box = childByEntry(notice, 704);
        eng::Node* text = childByEntry(box ? box->getChildByName("guide") : nullptr, kTextEntry);
        setLocalizedText(text, kNotEnoughStarsTextId, 3);
    }
    eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file);
    // Drops the timeline of an earlier showing, so two do not drive the same nodes.
    notice->stopAllActions();
    notice->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 120, false);
    // Touches stay locked for 2 s, the length of 120 frames at 60 a second. The unlock is an
    // action of this layer, so it depends on the layer's actions running.
    setTouchLock(true);
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0),
                                    eng::CallFunc::create([this] { setTouchLock(false); })));
}

}  // namespace qb
