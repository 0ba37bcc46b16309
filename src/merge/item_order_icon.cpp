/*
 * Shows the orders button with a lock or a ready dot, using pictures painted in code. init builds
 * the button, and setRootNode attaches it, subscribes to board changes and does the first refresh.
 * Every refresh hands out owed stones, works out the lock and the dot, restarts the guide timer
 * and passes the change on to an open orders screen. open adds that screen unless the button is
 * locked or the screen is already there.
 */
#include "merge/item_order_icon.h"

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "level/layer_guide.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_order.h"
#include "merge/merge_popup.h"

namespace qb {

namespace {

constexpr int kTextTitle = 440;
// Tag of the delayed guide action, by which refresh finds and replaces the one still waiting.
constexpr int kTagGuide = 7;
using eng::Rgba;
namespace sdf = eng::sdf;

// A clipboard with a ticked list: the orders.
void paintClipboard(eng::Canvas& cv) {
    // Later fills cover earlier ones, so the shapes go from back to front. The board is 4 units
    // smaller than the rim on each side, which leaves the rim as an outline.
    const Rgba rim(0.35f, 0.2f, 0.08f), board(0.78f, 0.52f, 0.26f), paper(0.99f, 0.97f, 0.9f);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 60, 64, 40, 50, 10); }, rim, 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 60, 64, 36, 46, 8); }, board, 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 60, 68, 28, 36, 4); }, paper, 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 60, 18, 16, 8, 4); },
                 Rgba(0.6f, 0.62f, 0.66f), 1.2f);
    // Three rows at y = 50, 68 and 86, each made of a short and a long stroke that meet in a tick,
    // and a line beside it.
    for (int i = 0; i < 3; ++i) {
        const float y = 50 + i * 18;
        cv.fillSolid([y](float x, float yy) { return sdf::segment(x, yy, 42, y, 48, y + 6, 2.5f); },
                     Rgba(0.2f, 0.65f, 0.25f), 1.2f);
        cv.fillSolid([y](float x, float yy) { return sdf::segment(x, yy, 48, y + 6, 56, y - 6, 2.5f); },
                     Rgba(0.2f, 0.65f, 0.25f), 1.2f);
        cv.fillSolid([y](float x, float yy) { return sdf::segment(x, yy, 62, y, 80, y, 2.2f); },
                     Rgba(0.55f, 0.5f, 0.45f), 1.2f);
    }
}

void paintLock(eng::Canvas& cv) {
    // Taking the absolute distance to a circle of radius 14 and subtracting 4 turns the disc into
    // a ring from radius 10 to 18. The body is painted next and covers its lower part.
    cv.fillSolid([](float x, float y) { return std::fabs(sdf::circle(x, y, 30, 26, 14)) - 4; },
                 Rgba(0.55f, 0.58f, 0.62f), 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::roundedBox(x, y, 30, 42, 20, 15, 4); },
                 Rgba(0.95f, 0.72f, 0.2f), 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 30, 40, 4); }, Rgba(0.35f, 0.22f, 0.05f),
                 1.2f);
}

void paintDot(eng::Canvas& cv) {
    // The red disc of radius 11 on the white one of radius 14 leaves a white edge 3 units wide.
    cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 16, 16, 14); }, Rgba(1, 1, 1), 1.2f);
    cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 16, 16, 11); }, Rgba(0.92f, 0.15f, 0.12f),
                 1.2f);
}

}  // namespace

ItemOrderIcon* ItemOrderIcon::create() { return eng::createAndInit<ItemOrderIcon>(); }

bool ItemOrderIcon::init() {
    if (!eng::Node::init()) return false;
    button_ = eng::ui::Button::create();
    button_->ignoreContentAdaptWithSize(false);
    button_->setContentSize(eng::Size(130, 130));
    button_->setName("Button");
    auto* back =
        eng::Sprite::createWithSpriteFrame(mergePanelFrame("merge/goal_icon_back.png", eng::Size(140, 140)));
    back->setPosition(eng::Vec2(65, 70));
    button_->addChild(back, -1);
    auto* picture =
        eng::Sprite::createWithSpriteFrame(mergeDrawnFrame("merge/order_icon.png", 120, 120, paintClipboard));
    picture->setPosition(eng::Vec2(65, 78));
    picture->setScale(0.85f);
    button_->addChild(picture);
    auto* title = eng::ui::Text::create("", kWestFont, 26);
    title->setTextColor(eng::Color4B(110, 60, 20, 255));
    title->setPosition(eng::Vec2(65, 18));
    button_->addChild(title);
    setLocalizedText(title, kTextTitle, eng::Size(124, 32));
    lock_ = eng::Sprite::createWithSpriteFrame(mergeDrawnFrame("merge/order_lock.png", 60, 60, paintLock));
    lock_->setPosition(eng::Vec2(100, 40));
    button_->addChild(lock_, 2);
    dot_ = eng::Sprite::createWithSpriteFrame(mergeDrawnFrame("merge/ready_dot.png", 32, 32, paintDot));
    dot_->setName("ReadyDot");
    dot_->setPosition(eng::Vec2(112, 118));
    button_->addChild(dot_, 2);
    bindPressConvention(button_, [this] { open(); });
    addChild(button_);
    return true;
}

// The observer added in setRootNode captures this, so it must be gone before the icon is, or the
// next board change would call into a destroyed object.
ItemOrderIcon::~ItemOrderIcon() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void ItemOrderIcon::setRootNode(eng::Node* place, eng::Node* mergeScreen) {
    place_ = place;
    // The screen is kept to add and find the orders screen; the icon itself hangs under the place.
    screen_ = mergeScreen;
    place->addChild(this);
    eng::NotificationCenter::getInstance()->addObserver(this, LayerMergeBoard::kPlateChanged,
                                                        [this] { refresh(); });
    refresh();
}

bool ItemOrderIcon::showsReady() const { return dot_->isVisible(); }

void ItemOrderIcon::refresh() {
    // Stones an order still owes go onto the board as soon as it has room.
    LayerMergeOrder::placePendingStones(LayerMergeBoard::instance);
    // Orders open from a count of 3: with 0 to 2 the lock is shown, the touch is off and the rest
    // of the refresh is skipped.
    locked_ = LayerMergeOrder::getOrderCount() < 3;
    button_->setTouchEnabled(!locked_);
    lock_->setVisible(locked_);
    if (locked_) {
        dot_->setVisible(false);
        return;
    }
    // The orders are loaded before the count, so that the dot is judged by the current orders and
    // the current board data.
    LayerMergeOrder::loadOrders();
    dot_->setVisible(LayerMergeOrder::countOrderItems(LayerMergeBoard::itemDatas));
    // Every refresh starts the 0.9 s wait again. A burst of board changes thus leads to one guide
    // attempt, 0.9 s after the last of them.
    stopActionByTag(kTagGuide);
    auto* guide = eng::Sequence::create(eng::DelayTime::create(0.9), eng::CallFunc::create([this] {
                                            // The guide is looked up when the wait ends and not
                                            // when it starts, as it may have come or gone in
                                            // between.
                                            if (LayerGuide::instance)
                                                LayerGuide::instance->tryShowMergeOrderIcon(this);
                                        }));
    guide->setTag(kTagGuide);
    runAction(guide);
    if (eng::Node* open = screen_ ? screen_->getChildByName(LayerMergeOrder::kName) : nullptr)
        static_cast<LayerMergeOrder*>(open)->refresh();
}

void ItemOrderIcon::open() {
    // The lock is tested here too, since open is public and can be called without the button.
    if (locked_ || !screen_ || screen_->getChildByName(LayerMergeOrder::kName)) return;
    LayerMergeOrder* orders = LayerMergeOrder::create();
    // The target is copied only at this point, so setRewardTarget has to be called before the tap
    // to have an effect on the screen being opened.
    orders->setRewardTarget(target_);
    screen_->addChild(orders, 20, LayerMergeOrder::kName);
}

}  // namespace qb
