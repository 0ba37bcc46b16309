/*
 * Leads the player through a first purchase in two steps, by showing a hint layout with a pointing
 * finger and driving the villa layer from its own buttons. After create(), the owner calls
 * show(1); the open button moves on to step 2 and opens the villa's confirm panel, and the buy
 * button closes the guide and starts the purchase. Skip closes it at either step. close() ends by
 * posting "check_show_layer", which lets the home scene's popup chain go on, and then removes the
 * guide.
 */
#include "home/villa/game_villa_guide.h"

#include <algorithm>
#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/villa_rules.h"

namespace qb {

namespace {
constexpr int kOpenEntry = 437, kBuyEntry = 438, kSkipEntry = 441, kSkipTextEntry = 442, kFiguresEntry = 443;
constexpr int kTextEntry = 103;
constexpr int kSkipTextId = 149, kStep1TextId = 237, kStep2TextId = 238;
}  // namespace

GameVillaGuide* GameVillaGuide::create(GameVillaLayer* villa) {
    return eng::createWith<GameVillaGuide>([villa](GameVillaGuide& g) { return g.initWithVilla(villa); });
}

bool GameVillaGuide::initWithVilla(GameVillaLayer* villa) {
    if (!eng::Node::init()) return false;
    villa_ = villa;
    playSoundEffect(kSoundPopupOpen);
    const std::string file = getNameTableEntry(kLayoutEntry);
    root_ = eng::LayoutLoader::createNode(file);
    addChild(root_);
    timeline_ = eng::LayoutLoader::createTimeline(file);
    // The timeline runs as an action of root_, which is what lets show() and close() move it to a
    // frame.
    root_->runAction(timeline_);
    // Ties a node to onTouch(), which tells the buttons apart by this tag alone. A missing node or
    // one that is not a widget is passed over, so that button simply does not react.
    const auto bind = [this](eng::Node* node, int tag) {
        auto* widget = dynamic_cast<eng::ui::Widget*>(node);
        if (!widget) return;
        widget->setTag(tag);
        widget->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouch(s, t); });
    };
    open_ = childByEntry(root_, kOpenEntry);
    bind(open_, kOpenTag);
    buy_ = childByEntry(root_, kBuyEntry);
    bind(buy_, kBuyTag);
    // The skip button, the figures and the text are looked up below this child, while the open and
    // buy buttons are looked up from the root.
    eng::Node* guide = root_->getChildByName("guide");
    skip_ = childByEntry(guide, kSkipEntry);
    bind(skip_, kSkipTag);
    if (eng::Node* skipText = childByEntry(skip_, kSkipTextEntry)) {
        setLocalizedText(skipText, getStringById(kSkipTextId) + " >>");
        // Translations differ in length, so the text with its arrows is fitted into a fixed box.
        fitTextToBox(skipText, eng::Size(150, 36));
    }
    if (eng::Node* holder = childByEntry(guide, kFiguresEntry)) {
        if (auto* pet = eng::SkeletonAnimation::createWithFile(
                GameVillaLayer::kPetSkeleton, "hon_beautiful/hon_toronto/tolbo_pet.atlas", 0.8f)) {
            pet->setAnimation(0, "idle1", true);
            pet->setPosition(eng::Vec2(20, 95));
            holder->addChild(pet);
        }
        if (auto* finger = eng::SkeletonAnimation::createWithFile(
                GameVillaLayer::kFingerSkeleton, "hon_beautiful/hon_refresh/dq_doily_floord.atlas", 1.2f)) {
            finger->setAnimation(0, "animation", true);
            finger->setPosition(eng::Vec2(357, -148));
            finger->setRotation(-30);
            holder->addChild(finger, 2);
            // Stays null when the skeleton can't be loaded, which is why show() tests it before
            // each move.
            finger_ = finger;
        }
    }
    text_ = childByEntry(guide, kTextEntry);
    return true;
}

void GameVillaGuide::show(int step) {
    step_ = step;
    // Stored as soon as a step shows, not when the purchase is done, so a guide left halfway is
    // not offered again by GameVillaLayer::shouldShowGuide(). The villa's own finger also waits
    // for this key.
    setStoredBool(villa::kGuideShownKey, true);
    root_->setPosition(eng::Vec2(360, 640));
    if (finger_) finger_->setPosition(eng::Vec2(295, -178));
    if (step == 1) {
        if (finger_) finger_->setPosition(eng::Vec2(365, -348));
        // Step 1 holds still on frame 5; step 2 starts from that same frame and plays to 40 once,
        // so the change between them has no jump.
        timeline_->gotoFrameAndPause(5);
        setLocalizedText(text_, kStep1TextId);
    } else {
        root_->setPosition(eng::Vec2(360, 640));
        if (finger_) finger_->setPosition(eng::Vec2(362, -442));
        timeline_->gotoFrameAndPlay(5, 40, false);
        setLocalizedText(text_, kStep2TextId);
    }
}

void GameVillaGuide::onTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // Acts on release only, and not at all during the seconds in which a closing guide is still on
    // the scene.
    if (type != eng::ui::TouchEventType::ENDED || closing_) return;
    SceneHome* home = SceneHome::instance;
    // Respects the home scene's touch lock, including the one set below when step 2 opens. Without
    // a home scene there is no lock to respect.
    if (home && !home->areTouchesAllowed()) return;
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    playSoundEffect(kSoundButton);
    switch (node->getTag()) {
        case kOpenTag:
            show(2);
            if (villa_) villa_->openConfirm(villa_->bought() == 0);
            if (home) {
                // Locks touches for 0.75 s while the confirm panel opens, so a quick second tap
                // can't land on the buy button at once. The unlock is an action of the guide, so
                // the guide has to stay on the running scene until then.
                home->setTouchesAllowed(false);
                runAction(eng::Sequence::create(eng::DelayTime::create(0.75), eng::CallFunc::create([home] {
                                                    home->setTouchesAllowed(true);
                                                })));
            }
            break;
        case kBuyTag: {
            if (!villa_) break;
            villa_->closeConfirm();
            // Read before the purchase, so the check, the purchase and the animation all go by the
            // price of the same moment.
            const int price = villa::priceOf(villa_->room());
            if (GameVillaLayer::getStarNum() < price) break;
            // Reached only when the stars cover the price: with a price of 3, having 3 is enough.
            // The guide goes into its closing state before the purchase starts.
            close();
            villa_->buyNextPiece();
            villa_->playBuyAnimation(price);
            break;
        }
        case kSkipTag:
            close();
            break;
        default:
            break;
    }
}

void GameVillaGuide::close() {
    // Once closing, no button of the guide acts again.
    closing_ = true;
    for (eng::Node* node : {open_, buy_, skip_})
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) widget->setEnabled(false);
    timeline_->gotoFrameAndPause(0);
    // Waits about 4.03 s in all (1/3 + 3.7) before the popup chain takes its next step, which
    // leaves time for the purchase to play out. The post comes before RemoveSelf, so the guide is
    // still a child of its parent when observers are called.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0 / 3), eng::DelayTime::create(3.7), eng::CallFunc::create([] {
            eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
        }),
        eng::RemoveSelf::create()));
}

}  // namespace qb
