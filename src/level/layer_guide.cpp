/*
 * Builds the tutorial overlay once in init, then reuses it for one hint after another. A show
 * method sets the bubble, lays transparent buttons over the targets, places fingers, captures the
 * targets into a picture above the dim and makes the layer visible last. A release on a button
 * reaches onTapped, which picks its branch by the tag stored when the button was placed: it may
 * close, advance a two-step lesson or forward the tap to what lies beneath. The layer's own
 * visibility is the shared busy flag, and later steps find fingers and captures by child name.
 */
#include "level/layer_guide.h"

#include <cmath>

#include "core/common_helpers.h"
#include "core/inventory.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/render_texture.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/widget.h"
#include "formats/name_table.h"
#include "home/item_quest_icon.h"
#include "home/scene_home.h"
#include "level/item_pre_level_booster.h"
#include "level/layer_play_level.h"
#include "merge/scene_merge.h"

namespace qb {

namespace {
constexpr int kFingerZ = 2;
constexpr int kCaptureZ = 1;
constexpr int kTapButtonTag = 1;
constexpr int kMergeOrderNextText = 468;
constexpr int kMergeOrderNextLines = 3;
constexpr int kMergeStorageNextText = 401;
constexpr int kMergeStorageNextLines = 2;
constexpr float kFingerMoveScale = 1.2f;
constexpr float kFingerMoveRotation = 60;
constexpr float kFingerMoveTallShift = 80;
constexpr int kFingerMoveEndFrame = 120;
// The bubble never covers its target: closer than this, it moves to the far side of the finger.
constexpr float kBubbleClearance = 160;
// Measured from the target: with the target at y 900, a bubble meant for 1000 is only 100 away, so
// a finger offset of -110 sends it to 600 and an offset of 110 to 1200.
constexpr float kBubbleShift = 300;
// What draws the engine a captured node again: a change of scale too small to see.
constexpr float kRedrawScale = 0.999999f;
// The moving finger's layout holds the finger at this node.
constexpr const char* kFingerMoveHand = "Node_Hand";

eng::ui::Widget* widgetOf(eng::Node* node) { return dynamic_cast<eng::ui::Widget*>(node); }

eng::Vec2 worldPositionOf(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
}  // namespace

LayerGuide* LayerGuide::instance = nullptr;

LayerGuide* LayerGuide::create() { return eng::createAndInit<LayerGuide>(); }

bool LayerGuide::init() {
    if (!eng::Layer::init()) return false;
    instance = this;

    const std::string file = getNameTableEntry(kLayoutEntry);
    layout_ = eng::LayoutLoader::createNode(file);
    // An empty node takes over when the layout cannot be loaded, so the coordinate code can rely
    // on layout_ as its fallback space.
    if (!layout_) layout_ = eng::Node::create();
    addChild(layout_);
    dimHolder_ = widgetOf(childByEntry(layout_, kEntryDimHolder));
    if (dimHolder_) {
        dim_ = addDimLayer(dimHolder_, kDimOpacity);
        dimHolder_->setTouchEnabled(true);
    }
    timeline_ = eng::LayoutLoader::createTimeline(file);
    if (timeline_) {
        layout_->runAction(timeline_.get());
        timeline_->gotoFrameAndPause(0);
    }

    bubble_ = childByEntry(layout_, kEntryBubble);
    bubbleText_ = textChild(bubble_);
    closeButton_ = widgetOf(findByEntries(layout_, {kEntryCloseHolder, kEntryClose}));
    tapButton_ = widgetOf(childByEntry(layout_, kEntryTap));
    secondButton_ = widgetOf(childByEntry(layout_, kEntrySecond));
    thirdButton_ = widgetOf(childByEntry(layout_, kEntryThird));
    if (closeButton_) closeButton_->setTag(0);
    if (tapButton_) tapButton_->setTag(kTapButtonTag);
    // The buttons share one handler and are told apart by tag alone. Only the end of a touch
    // counts, so a cancelled press does nothing.
    for (eng::ui::Widget* button : {closeButton_, tapButton_, secondButton_, thirdButton_}) {
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this, button](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) onTapped(button);
        });
    }

    setVisible(false);
    return true;
}

LayerGuide::~LayerGuide() {
    // A newer overlay may have become the instance, and the popup may point at another guide, so
    // each link is cut only while it still leads here.
    if (instance == this) instance = nullptr;
    if (boosterOwner_ && boosterOwner_->getGuide() == this) boosterOwner_->setGuide(nullptr);
}

// --- showing -----------------------------------------------------------------------------------

eng::Vec2 LayerGuide::toButtonSpace(eng::Node* target) const {
    const eng::Vec2 world = target->convertToWorldSpace(target->getAnchorPointInPoints());
    eng::Node* parent = tapButton_ && tapButton_->getParent() ? tapButton_->getParent() : layout_;
    return parent->convertToNodeSpace(world);
}

void LayerGuide::setBubble(const std::string& text, int lines, float bubbleY) {
    if (bubbleText_) setLocalizedText(bubbleText_, text, lines);
    if (bubble_) bubble_->setPositionY(bubbleY);
}

// Sets the whole state afresh because the buttons are reused: a scale of 100 from the streak hint,
// or a button hidden by a multi-target hint, must not carry over.
void LayerGuide::placeTapButton(eng::ui::Widget* button, eng::Vec2 at, int tag, float scale) {
    if (!button) return;
    button->setPosition(at);
    button->setScale(scale);
    button->setOpacity(0);
    button->setVisible(true);
    button->setTag(tag);
}

eng::Node* LayerGuide::createFinger() {
    eng::SkeletonAnimation* finger =
        eng::SkeletonAnimation::createWithFile(kFingerSkeleton, kFingerAtlas, 1.0f);
    if (finger) finger->setAnimation(0, "animation", true);
    return finger;
}

eng::Node* LayerGuide::placeFinger(const std::string& name, eng::Vec2 at, float rotation) {
    // A finger still attached under this name is moved instead of adding a second one.
    eng::Node* finger = getChildByName(name);
    if (!finger) {
        finger = createFinger();
        if (!finger) return nullptr;
        addChild(finger, kFingerZ, name);
    }
    // The finger is placed in the tap buttons' space, which is this layer's unless the layout moves.
    eng::Node* space = tapButton_ && tapButton_->getParent() ? tapButton_->getParent() : layout_;
    finger->setPosition(convertToNodeSpace(space->convertToWorldSpace(at)));
    finger->setRotation(rotation);
    return finger;
}

// Draws the targets in list order into a texture as large as the visible area and lays the result
// over the screen as one sprite. Null entries are skipped, so optional targets can be passed
// straight in. If the texture cannot be made, the hint shows without a picture.
void LayerGuide::capture(std::initializer_list<eng::Node*> targets) {
    removeChildByName(kCaptureName);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::RefPtr<eng::RenderTexture> texture(
        eng::RenderTexture::create(static_cast<int>(visible.width), static_cast<int>(visible.height)));
    if (!texture) return;
    texture->begin();
    for (eng::Node* target : targets) {
        if (target) texture->visitNode(target);
    }
    texture->end();
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrame(texture->getSpriteFrame());
    picture->setFlippedY(true);
    picture->setPosition(visible.width / 2, visible.height / 2);
    addChild(picture, kCaptureZ, kCaptureName);
    // Runs after the drawing, so the picture has the targets' unchanged scale. Each further
    // capture of the same node multiplies its scale again.
    for (eng::Node* target : targets) {
        if (target) target->setScale(target->getScaleX() * kRedrawScale, target->getScaleY() * kRedrawScale);
    }
}

void LayerGuide::showTapGuide(const std::string& text, int lines, float bubbleY, float fingerRotation,
                              eng::Vec2 fingerOffset, eng::Node* target, eng::Node* second,
                              eng::Node* third) {
    if (!target) return;
    const eng::Vec2 p = toButtonSpace(target);
    // The bubble heights assume the board's lowest row low on the screen; a target higher up would be
    // hidden under the bubble.
    if (std::abs(bubbleY - p.y) < kBubbleClearance)
        bubbleY = p.y + (fingerOffset.y < 0 ? -kBubbleShift : kBubbleShift);
    setBubble(text, lines, bubbleY);
    if (closeButton_) closeButton_->setVisible(false);
    placeTapButton(tapButton_, p, kTagForward);
    placeFinger(kFingerName, p + fingerOffset, fingerRotation);
    capture({target, second, third});
    setVisible(true);
}

// Takes two or three targets, one per button. The null check runs before claimHint, because a
// claim stores the lesson as given even if nothing is shown after it.
bool LayerGuide::showMultiTarget(GuideHint hint, std::initializer_list<eng::Node*> targets) {
    for (eng::Node* target : targets) {
        if (!target) return false;
    }
    if (isShowing() || !claimHint(hint)) return false;
    const GuideHintRow& row = hintRow(hint);
    const bool three = targets.size() == 3;
    eng::ui::Widget* buttons[] = {tapButton_, secondButton_, thirdButton_};
    setBubble(textOf(row), row.lines, bubbleYOf(row));
    if (closeButton_) closeButton_->setVisible(false);
    int i = 0;
    for (eng::Node* target : targets) {
        // The row's own tag is not read here: two targets get 12 and 13, three get 14, 15 and 16.
        const int tag = (three ? kTagThreeFirst : kTagTwoFirst) + i;
        const eng::Vec2 p = toButtonSpace(target);
        placeTapButton(buttons[i], p, tag);
        // The last of three meters sits on the right: its finger comes from the other side.
        const bool mirrored = three && i == 2;
        // With the offset (110, 0) and rotation 90, the third of three gets (-110, 0) and -90.
        placeFinger(fingerNameOf(tag), p + (mirrored ? eng::Vec2(-row.finger.x, row.finger.y) : row.finger),
                    mirrored ? -row.fingerRotation : row.fingerRotation);
        ++i;
    }
    auto it = targets.begin();
    capture({it[0], it[1], three ? it[2] : nullptr});
    setVisible(true);
    return true;
}

// Names have to differ within one hint, as multiTargetStep finds the remaining fingers by name.
// Tags 13 and 15 can share one because they belong to different hints.
std::string LayerGuide::fingerNameOf(int tag) {
    switch (tag) {
        case kTagTwoSecond:
        case kTagThreeSecond:
            return getNameTableEntry(kEntryFinger3);
        case kTagThreeFirst:
            return getNameTableEntry(kEntryFinger2);
        case kTagThreeThird:
            return getNameTableEntry(kEntryFinger4);
        default:
            return kFingerName;
    }
}

// --- tapping -----------------------------------------------------------------------------------

eng::Vec2 LayerGuide::framePixelOf(eng::Vec2 worldPoint, const eng::GLView& view) {
    // The view's coordinates have their origin top-left, y down, in design points.
    const eng::Vec2 ui(worldPoint.x, view.getDesignResolutionSize().height - worldPoint.y);
    // With a design height of 1280 and a view scale of 0.5, world (360, 1000) becomes (360, 280)
    // and then pixel (180, 140).
    return eng::Vec2(ui.x * view.getScaleX(), ui.y * view.getScaleY());
}

void LayerGuide::doTap(eng::Vec2 worldPoint) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const eng::Vec2 pixel = framePixelOf(worldPoint, *view);
    view->handleTouchBegan(0, pixel.x, pixel.y);
    view->handleTouchEnded(0, pixel.x, pixel.y);
}

void LayerGuide::hideOverlay() {
    // Hidden before the notification goes out, so a handler that asks isShowing finds the overlay
    // free.
    setVisible(false);
    if (dynamic_cast<SceneHome*>(getParent()))
        eng::NotificationCenter::getInstance()->postNotification(kCheckShowLayer);
}

// Handles the capture and the default finger only. The quest copy and the moving finger have names
// of their own, and the branches of onTapped that use them remove them.
void LayerGuide::close() {
    removeChildByName(kCaptureName);
    removeChildByName(kFingerName);
    hideOverlay();
}

// Ends one target of a multi-target hint. The fingers double as the record of what is left: this
// one's is removed, and the overlay stays up while another of the set is still attached.
void LayerGuide::multiTargetStep(eng::Node* button, int tag) {
    const bool three = tag >= kTagThreeFirst;
    removeChildByName(fingerNameOf(tag));
    // Hidden before the tap is forwarded, or the button could catch the tap itself.
    button->setVisible(false);
    const eng::Vec2 world = worldPositionOf(button);
    // The forwarded tap arrives with the next frame's touches; the dim holder lets it through until
    // then, so the target under it receives it even while the overlay stays for the other targets.
    if (dimHolder_) dimHolder_->setTouchEnabled(false);
    doTap(world);
    // The callback runs later, when the layer may have left its parent, so it holds a reference of
    // its own.
    eng::RefPtr<LayerGuide> keep(this);
    auto enableDim = [keep] {
        if (keep->dimHolder_) keep->dimHolder_->setTouchEnabled(true);
    };
    if (eng::GLView* view = eng::Director::getInstance()->getOpenGLView()) {
        view->runAfterQueuedTouches(enableDim);
    } else {
        enableDim();
    }
    const int first = three ? kTagThreeFirst : kTagTwoFirst;
    const int last = three ? kTagThreeThird : kTagTwoSecond;
    for (int other = first; other <= last; ++other) {
        // When the middle of three targets is tapped first, the fingers of 14 and 16 are still
        // there and this returns. The last tap finds no other finger and goes on to the clean-up.
        if (other != tag && getChildByName(fingerNameOf(other))) return;
    }
    removeChildByName(kCaptureName);
    hideOverlay();
    for (eng::ui::Widget* parked : {secondButton_, three ? thirdButton_ : nullptr}) {
        if (parked) parked->setPositionX(kOffScreenX);
    }
}

void LayerGuide::onTapped(eng::Node* button) {
    if (!button || !isShowing()) return;
    playSoundEffect(kSoundButton);
    const int tag = button->getTag();
    switch (tag) {
        case kTagClose:
        case kTagCloseOnly:
            close();
            break;
        case kTagBooster: {
            close();
            // The slot index is the item's distance from the first booster: kItemBooster1 gives 0,
            // the next item 1. hintItem_ was set when the hint was shown.
            ItemPreLevelBooster* slot =
                boosterOwner_ ? boosterOwner_->getSlot(hintItem_ - kItemBooster1) : nullptr;
            if (slot) slot->onReleased();
            break;
        }
        case kTagQuestTip: {
            removeChildByName(getNameTableEntry(kEntryQuestCopy));
            close();
            // The quest icon is bound inside the home screen's panel, not to this overlay's parent:
            // its tip opens where the icon the hint pointed at is attached.
            eng::RefPtr<eng::Node> icon = std::move(questIcon_);
            // An icon detached since the hint was shown opens no tip. Moving the reference out has
            // emptied the member, so the overlay does not hold on to the icon.
            if (icon && icon->getParent()) ItemQuestIcon::showTip(icon.get());
            break;
        }
        case kTagOpenMerge: {
            close();
            eng::Node* parent = getParent();
            if (parent && !parent->getChildByName(kMergeSceneName)) {
                if (SceneMerge* merge = SceneMerge::create()) parent->addChild(merge, 0, kMergeSceneName);
            }
            break;
        }
        case kTagForward: {
            // The button lies on the target's anchor point, so its position is where the tap
            // belongs. Closing first takes the overlay out of the way before the view delivers the
            // touch on the next frame.
            const eng::Vec2 world = worldPositionOf(button);
            close();
            doTap(world);
            break;
        }
        case kTagHideCapture:
            // The finger stays attached but is hidden with the layer; placeFinger finds it again
            // by name.
            removeChildByName(kCaptureName);
            hideOverlay();
            break;
        case kTagMergeOrder:
            // Two taps end this lesson. Showing it stored 2, so the first tap stores 3 and swaps
            // the text, and the second finds 3 and hides the overlay.
            if (getStoredInt(keyOf(GuideHint::MergeOrderItem), 0) == 2) {
                setStoredInt(keyOf(GuideHint::MergeOrderItem), 3);
                if (bubbleText_) setLocalizedText(bubbleText_, kMergeOrderNextText, kMergeOrderNextLines);
            } else {
                removeChildByName(kCaptureName);
                hideOverlay();
            }
            break;
        case kTagMergeStorage:
            // The same scheme, one value lower: showing stored 1, the first tap stores 2 and
            // starts the moving finger, and the second tap cleans up.
            if (getStoredInt(keyOf(GuideHint::MergeStorageIcon), 0) == 1) {
                setStoredInt(keyOf(GuideHint::MergeStorageIcon), 2);
                if (bubbleText_) setLocalizedText(bubbleText_, kMergeStorageNextText, kMergeStorageNextLines);
                removeChildByName(kFingerName);
                removeChildByName(kFingerMoveName);
                const std::string file = getNameTableEntry(kEntryFingerMove);
                if (eng::Node* move = eng::LayoutLoader::createNode(file)) {
                    eng::Vec2 at = convertToNodeSpace(worldPositionOf(button));
                    if (isTallScreen()) at.x += kFingerMoveTallShift;
                    move->setPosition(at);
                    move->setScale(kFingerMoveScale);
                    move->setRotation(kFingerMoveRotation);
                    addChild(move, kCaptureZ, kFingerMoveName);
                    // The finger hangs from the layout's hand node so that the timeline carries it
                    // along. Without that node no finger is created.
                    eng::Node* hand = move->getChildByName(kFingerMoveHand);
                    if (eng::Node* finger = hand ? createFinger() : nullptr) hand->addChild(finger);
                    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
                        move->runAction(timeline);
                        timeline->gotoFrameAndPlay(0, kFingerMoveEndFrame, true);
                    }
                }
                // Only the colour goes; the holder's touch setting is unchanged. The closing
                // branch has to restore the opacity, because later hints use the same dim.
                if (dim_) dim_->setOpacity(0);
            } else {
                removeChildByName(kCaptureName);
                removeChildByName(kFingerMoveName);
                if (dim_) dim_->setOpacity(kDimOpacity);
                hideOverlay();
            }
            break;
        case kTagTwoFirst:
        case kTagTwoSecond:
        case kTagThreeFirst:
        case kTagThreeSecond:
        case kTagThreeThird:
            multiTargetStep(button, tag);
            break;
        default:
            break;
    }
}

}  // namespace qb
