/*
 * Runs the timed merge event and its full-screen layer. The static part derives the state of the
 * event from one stored end time and starts a new window, wiping the old progress, when the pause
 * is over. The layer builds the board, info board, chest, goal icons and bars in init(), and wires
 * them to one another as it goes. While it is open, g_current points to it, so popups find their
 * host and a new window can close it.
 */
#include "merge/scene_merge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/back_key.h"
#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/io/key_value_store.h"
#include "eng/layout/layout_loader.h"
#include "eng/render/canvas.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/touch.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"
#include "home/stand_in_panel.h"
#include "level/layer_guide.h"
#include "merge/item_blue_chest.h"
#include "merge/item_button_storage.h"
#include "merge/item_merge_build_icon.h"
#include "merge/item_merge_info_board.h"
#include "merge/item_order_icon.h"
#include "merge/item_set_icon.h"
#include "merge/item_tips.h"
#include "merge/layer_merge_board.h"
#include "merge/layer_merge_build.h"
#include "merge/layer_merge_help.h"
#include "merge/layer_merge_order.h"
#include "merge/layer_merge_set.h"
#include "merge/layer_merge_storage.h"
#include "merge/layer_merge_store.h"
#include "merge/merge_icon_art.h"
#include "merge/merge_popup.h"

namespace qb {

namespace {

constexpr const char* kKeyEnd = "merge_endtime";
constexpr const char* kKeyShowTime = "merge_showtime";
constexpr const char* kKeyGuide = "merge_guide";
constexpr const char* kCheckShowLayer = "check_show_layer";
constexpr int kTextNoRoom = 446;
constexpr int kPopupZOrder = 8;
const eng::Vec2 kBoardOrigin(46, 150);
constexpr float kInfoY = 1090;
constexpr float kTallLift = 80;

// The open screen, not owned: set near the end of init(), cleared by close() or the destructor.
SceneMerge* g_current = nullptr;

// The new end time is stored first, so a getTimeLeft() call made while the parts reset or the
// screen closes already finds the new window running.
void startWindow(int now) {
    eng::KeyValueStore::getInstance()->setDoubleForKey(kKeyEnd, now + SceneMerge::kWindowSeconds);
    SceneMerge::reset();
    // An open screen holds the old board: it closes rather than write it over the wiped event.
    if (SceneMerge* open = SceneMerge::current()) open->close();
}

// Cached by name; size and style matter only when the name is first requested.
eng::SpriteFrame* styled(const std::string& name, eng::Size size, const std::string& style) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    eng::SpriteFrame* f = eng::SpriteFrame::create(name, size, style);
    cache->addSpriteFrame(f, name);
    return f;
}

// Rays of light behind an opening chest.
eng::SpriteFrame* chestBurstFrame() {
    return mergeDrawnFrame("merge/chest_burst.png", 260, 260, [](eng::Canvas& cv) {
        constexpr float kPi = 3.14159265f;
        for (int i = 0; i < 12; ++i) {
            const float a = 2 * kPi * i / 12;
            cv.fillSolid(
                [a](float x, float y) {
                    // A wedge 0.13 radians to either side of its angle, reaching 126 pixels from
                    // the centre at 130, so it stays inside the 260 pixel picture.
                    return eng::sdf::polygon(
                        x, y,
                        {130, 130, 130 + std::cos(a - 0.13f) * 126, 130 + std::sin(a - 0.13f) * 126,
                         130 + std::cos(a + 0.13f) * 126, 130 + std::sin(a + 0.13f) * 126});
                },
                eng::Rgba(1, 0.93f, 0.55f, 0.55f), 2.0f);
        }
        cv.fillSolid([](float x, float y) { return eng::sdf::circle(x, y, 130, 130, 46); },
                     eng::Rgba(1, 0.98f, 0.8f, 0.7f), 20.0f);
    });
}

}  // namespace

// Returns the seconds left, or -1 below the minimum level and during the pause. It is more than a
// getter: it may start a new window, which resets the event and closes an open screen.
int SceneMerge::getTimeLeft() {
    if (currentLevel() < kMinLevel) return -1;
    const int end = getStoredTime(kKeyEnd);
    const int now = getGameSeconds();
    // 0 means that no window has been started yet. With an end of 1000 the event is paused from
    // second 1000 and restarts at 1000 + kPauseSeconds.
    if (end == 0 || now - end >= kPauseSeconds) {
        startWindow(now);
        return kWindowSeconds;
    }
    if (now >= end) return -1;  // paused
    // A window just started has exactly kWindowSeconds left, so equality still counts as running.
    if (end - now <= kWindowSeconds) return end - now;
    // The end lies more than a window ahead (the clock went back): start again.
    startWindow(now);
    return kWindowSeconds;
}

int SceneMerge::getShownTimeLeft() { return std::max(0, getTimeLeft()); }

// Decides whether the screen may open by itself: the event runs, there is enough to open, and the
// last showing is long enough ago.
bool SceneMerge::canShow() {
    if (getTimeLeft() <= 0) return false;
    // Counts chests plus the whole chests that the tickets would make, and needs at least five.
    // The integer division drops a remainder of tickets too small for a chest.
    if (ItemBlueChest::count(0) + ItemBlueChest::ticket() / ItemBlueChest::kTicketsPerChest <= 4)
        return false;
    const int shown = getStoredInt(kKeyShowTime, 0);
    // 0 means not shown yet, which passes without a wait.
    return shown == 0 || getGameSeconds() - shown > kAutoShowGap;
}

// Clears the progress of the event's parts. The end time is not touched here; startWindow() writes
// it.
void SceneMerge::reset() {
    LayerMergeBoard::reset();
    LayerMergeBuild::reset();
    LayerMergeOrder::reset();
    LayerMergeSet::reset();
    LayerMergeStorage::reset();
    ItemBlueChest::reset();
}

SceneMerge* SceneMerge::current() { return g_current; }

SceneMerge* SceneMerge::create() { return eng::createAndInit<SceneMerge>(); }

// Does nothing without a home node, while a merge screen is already on it, or when the event is
// not running.
void SceneMerge::openOver(eng::Node* home) {
    if (!home || home->getChildByName(kName) || getTimeLeft() <= 0) return;
    if (SceneMerge* merge = create()) home->addChild(merge, 0, kName);
}

// Covers a screen destroyed without close(). The comparison keeps an old screen from clearing the
// pointer to a newer one.
SceneMerge::~SceneMerge() {
    if (g_current == this) g_current = nullptr;
}

// The order matters: the board exists before the info board and the storage button are tied to it,
// and info_ before buildTopBar() gives it the coin target.
bool SceneMerge::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    // Noted on every opening, also one by the player, so canShow() measures its gap from the last
    // time the screen was opened.
    setStoredInt(kKeyShowTime, getGameSeconds());
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    // A beach behind the board: the backdrop also takes every touch that misses the board.
    auto* backdrop = eng::LayerColor::create(eng::Color4B(40, 150, 200, 255));
    backdrop->setContentSize(visible);
    addChild(backdrop, -2);
    auto* sand = eng::LayerColor::create(eng::Color4B(240, 214, 150, 255));
    sand->setContentSize(eng::Size(visible.width, isTallScreen() ? 640 : 560));
    addChild(sand, -1);
    auto* swallow = eng::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, which with swallowing on keeps it from what lies below.
    swallow->onTouchBegan = [](eng::Touch*, void*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, backdrop);

    // A tall screen lifts the board 80 points, the top bar a further 80 to the top edge, and drops
    // the info board 40 below its lifted place; the bottom bar stays on the bottom edge.
    const float lift = isTallScreen() ? kTallLift : 0;
    boardHolder_ = eng::Node::create();
    boardHolder_->setPosition(kBoardOrigin + eng::Vec2(0, lift));
    addChild(boardHolder_, 1);
    auto* tray =
        eng::Sprite::createWithSpriteFrame(styled("merge/board_tray.png", eng::Size(640, 820), "panel"));
    tray->setPosition(eng::Vec2(313, 400));
    boardHolder_->addChild(tray, -1);

    board_ = LayerMergeBoard::create();
    board_->setScene(this);
    boardHolder_->addChild(board_);

    info_ = ItemMergeInfoBoard::create();
    info_->setBoard(board_);
    // Gives y 1130 on a tall screen and 1090 otherwise.
    info_->setPosition(eng::Vec2(visible.width / 2, kInfoY + (isTallScreen() ? kTallLift - 40 : 0)));
    addChild(info_, 2);
    board_->setInfoBoard(info_);

    buildTopBar(this);
    ItemTips* tips = ItemTips::create();
    tips->setPosition(eng::Vec2(visible.width / 2, 330 + lift));
    addChild(tips, 10, "ItemTips");
    buildChest(boardHolder_);
    buildGoals(this);
    buildBottomBar(this);

    // From here on showPopup() uses this screen as its host.
    g_current = this;
    BackKey::setHandler(this, [this] { onBackKey(); });
    // Moves on from 1 before the help opens, so it opens by itself only once.
    if (getStoredInt(kKeyGuide, 0) == 1) {
        setStoredInt(kKeyGuide, 2);
        showHelp();
    }
    return true;
}

void SceneMerge::buildTopBar(eng::Node* root) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::ui::Button* close = makeLabelButton("X", eng::Size(90, 90), [this] { this->close(); });
    close->setName("ButtonClose");
    close->setPosition(eng::Vec2(visible.width - 60, visible.height - 60));
    root->addChild(close, 3);
    eng::ui::Button* help = makeLabelButton("?", eng::Size(90, 90), [this] { showHelp(); });
    help->setName("ButtonHelp");
    help->setPosition(eng::Vec2(60, visible.height - 60));
    root->addChild(help, 3);

    eng::Node* coins = eng::LayoutLoader::createNode(getNameTableEntry(ItemCoins::kCounterLayoutEntry));
    coins->setPosition(eng::Vec2(visible.width / 2, visible.height - 60));
    root->addChild(coins, 3);
    ItemCoins::create()->setRootBoard(coins, this);
    // The same point as the counter's position above; the two must be moved together.
    info_->setCoinsTarget(eng::Vec2(visible.width / 2, visible.height - 60));
}

void SceneMerge::buildGoals(eng::Node* root) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // Rewards fly to a point 84 left of the counter's centre: x 276 on a screen 720 wide. Both
    // goal icons share it.
    const eng::Vec2 coins(visible.width / 2 - 84, visible.height - 60);
    auto* orderPlace = eng::Node::create();
    orderPlace->setPosition(eng::Vec2(85, 75));
    root->addChild(orderPlace, 3);
    ItemOrderIcon* orders = ItemOrderIcon::create();
    orders->setName(ItemOrderIcon::kName);
    orders->setRewardTarget(coins);
    orders->setRootNode(orderPlace, this);

    auto* buildPlace = eng::Node::create();
    buildPlace->setPosition(eng::Vec2(visible.width - 95, 75));
    root->addChild(buildPlace, 3);
    ItemMergeBuildIcon* build = ItemMergeBuildIcon::create();
    build->setName(ItemMergeBuildIcon::kName);
    build->setRewardTarget(coins);
    build->setRootNode(buildPlace, this);
}

void SceneMerge::buildChest(eng::Node* root) {
    auto* chest = eng::Node::create();
    chest->setName("ItemBlueChest");
    chest->setPosition(eng::Vec2(531, 115));
    root->addChild(chest, 2);
    // Must be set before flyTicketChest() and refreshChest() run, as both add their pictures to
    // it.
    chest_ = chest;
    chestLabel_ = eng::ui::Text::create("", kWestFont, 34);
    chestLabel_->setPosition(eng::Vec2(40, -50));
    chest->addChild(chestLabel_, 2);
    // Tickets banked in levels become chests now, before the button counts them; the chest that
    // flies to the button only shows them.
    if (const int made = ItemBlueChest::convertTickets()) flyTicketChest(made);
    // The callback holds a bare pointer to this screen; close() takes the observer off again.
    eng::NotificationCenter::getInstance()->addObserver(this, "merge_chest_changed",
                                                        [this] { refreshChest(); });

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, void*) {
        const eng::Vec2 p = chest_->convertToNodeSpace(t->getLocation());
        // The touch is measured in the chest's own space and accepted within a square of 160 units
        // around its centre.
        return std::abs(p.x) < 80 && std::abs(p.y) < 80;
    };
    // Opens on release wherever the finger is by then, since only the start of the touch is
    // tested.
    listener->onTouchEnded = [this](eng::Touch*, void*) { openChest(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, chest_);
    refreshChest();
}

// Purely a picture: the chests it shows have already been counted by the caller.
void SceneMerge::flyTicketChest(int count) {
    auto* picture = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(0));
    auto* label = eng::ui::Text::create("x" + std::to_string(count), kWestFont, 34);
    label->setPosition(eng::Vec2(110, 30));
    picture->addChild(label);
    // The picture is a child of the chest, so the starting point has to be turned from world into
    // chest coordinates.
    const eng::Vec2 start = chest_->convertToNodeSpace(eng::Vec2(isTallScreen() ? 440 : 360, 640));
    picture->setPosition(start);
    picture->setScale(1.6f);
    // Hidden during the delay of 0.75 s, then shown for a flight of 1 s in which it shrinks from
    // 1.6 to 0.5.
    picture->setVisible(false);
    chest_->addChild(picture, 5);
    const eng::Vec2 end(10, 0);
    const eng::Vec2 control = Inventory::getFlyControlPointUp(start, end);
    // The one control point is used for both handles of the curve.
    picture->runAction(eng::Sequence::create(
        eng::DelayTime::create(35.0 / 60 + 1.0 / 6),
        eng::CallFunc::create([] { playSoundEffect("yk_ope_in_place"); }), eng::Show::create(),
        eng::Spawn::create(eng::BezierTo::create(1.0, eng::BezierConfig{control, control, end}),
                           eng::ScaleTo::create(1.0, 0.5f)),
        eng::RemoveSelf::create()));
}

void SceneMerge::buildBottomBar(eng::Node* root) {
    // Under the board, between the orders and the build buttons: the storage, the collection and the
    // store.
    storage_ = ItemButtonStorage::create();
    storage_->setPosition(eng::Vec2(215, 78));
    root->addChild(storage_, 3, ItemButtonStorage::kName);
    // Gives the board its storage button, which is why board_ has to exist before this bar is
    // built.
    board_->setStorageButton(storage_);
    ItemSetIcon* set = ItemSetIcon::create();
    set->setPosition(eng::Vec2(350, 78));
    root->addChild(set, 3, ItemSetIcon::kName);
    // Called for its effect, with the result dropped: it comes ahead of the button, which asks for
    // its picture by name.
    mergeIconFrame(MergeIcon::Store);
    eng::ui::Button* store = eng::ui::Button::create("merge/icon_store.png");
    store->setName("ButtonStore");
    store->setTouchEnabled(true);
    store->setPosition(eng::Vec2(485, 78));
    addButtonTouchConvention(store, [this](int) {
        playSoundEffect(kSoundButton);
        openStore();
    });
    root->addChild(store, 3);
}

void SceneMerge::openStore() { showPopup(this, LayerMergeStore::create(), LayerMergeStore::kName); }

// Puts a popup on the open merge screen or, when there is none, beside the given node on its
// parent. A host that already has a child of this name refuses it, so a popup is not doubled.
void SceneMerge::showPopup(eng::Node* from, eng::Node* popup, const std::string& name) {
    eng::Node* host = current();
    if (!host && from) host = from->getParent();
    if (!host || !popup || host->getChildByName(name)) return;
    // A popup covers everything already on the screen: the build icon stands raised at z 10 and the
    // order and build screens at 20, so a fixed z would leave them drawn over it.
    int z = kPopupZOrder;
    // Takes the highest z present, but at least 8: children at 10 and 20 give 20. An equal z is
    // enough because the popup is added last.
    for (eng::Node* child : host->getChildren()) z = std::max(z, child->getLocalZOrder());
    host->addChild(popup, z, name);
    // The popup takes the screen: another finger still down lets go without acting, so two taps in
    // one frame open one popup.
    eng::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
}

void SceneMerge::refreshChest() {
    const int kind = ItemBlueChest::shownKind();
    // The old picture goes first so that the name stays unique. Any animation running on it ends
    // with it.
    if (eng::Node* old = chest_->getChildByName("picture")) old->removeFromParent();
    chest_->addChild(eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(kind)), 1, "picture");
    chestLabel_->setString("x" + std::to_string(ItemBlueChest::count(kind)));
}

// An empty chest leads to the store. A failed opening shows a tip and, if a guide exists, lets it
// point to the storage.
void SceneMerge::openChest() {
    const int kind = ItemBlueChest::shownKind();
    if (ItemBlueChest::count(kind) < 1) {
        openStore();
        return;
    }
    if (!ItemBlueChest::openChest(kind, board_)) {
        ItemTips::show(getStringById(kTextNoRoom));
        if (LayerGuide::instance && storage_) LayerGuide::instance->tryShowMergeStorageIcon(storage_);
        return;
    }
    playSoundEffect("yk_far_avoid");
    // Runs after the chest has been opened, so that if refreshChest() has replaced the picture,
    // the new one is animated.
    playChestOpening();
}

void SceneMerge::playChestOpening() {
    eng::Node* picture = chest_->getChildByName("picture");
    if (!picture) return;
    // About 1.8 s: the chest rattles, crouches and springs open in a burst of light while its items
    // fly out, then settles.
    picture->stopAllActions();
    picture->setRotation(0);
    picture->setScale(1);
    picture->runAction(
        eng::Sequence::create(eng::RotateTo::create(0.06, -9), eng::RotateTo::create(0.08, 9),
                              eng::RotateTo::create(0.08, -7), eng::RotateTo::create(0.08, 6),
                              eng::RotateTo::create(0.06, 0), eng::ScaleTo::create(0.14, 1.25f, 0.75f),
                              eng::EaseBackOut::create(eng::ScaleTo::create(0.25, 0.9f, 1.25f)),
                              eng::ScaleTo::create(0.2, 1.0f), eng::DelayTime::create(0.45),
                              eng::ScaleTo::create(0.12, 1.08f, 0.94f), eng::ScaleTo::create(0.2, 1.0f)));
    // Removes a burst that is still running, so that quick openings do not pile up light.
    if (eng::Node* old = chest_->getChildByName("openBurst")) old->removeFromParent();
    auto* burst = eng::Sprite::createWithSpriteFrame(chestBurstFrame());
    burst->setOpacity(0);
    burst->setScale(0.3f);
    // Z 0 keeps the burst behind the picture, which is at 1.
    chest_->addChild(burst, 0, "openBurst");
    // The rattle takes 0.36 s and the crouch 0.14 s, so the delay of 0.5 s starts the light just
    // as the chest springs up. A change to those times needs the same change here. The burst turns
    // for 1.3 s and then fades for 0.8 s, outlasting the chest's own movement.
    burst->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5),
                              eng::Spawn::create(eng::FadeIn::create(0.15), eng::ScaleTo::create(0.35, 1.5f),
                                                 eng::RotateBy::create(1.3, 60)),
                              eng::FadeOut::create(0.8), eng::RemoveSelf::create()));
}

void SceneMerge::showHelp() {
    if (getChildByName(LayerMergeHelp::kName)) return;
    LayerMergeHelp* help = LayerMergeHelp::create();
    // The first merge guide waits until the help is closed, so the two are not on the screen
    // together.
    help->onClosed = [this] {
        if (board_) board_->showFirstMergeGuide();
    };
    addChild(help, 10, LayerMergeHelp::kName);
}

// Closes the screen unless a guide is showing or a visible layer lies on top.
void SceneMerge::onBackKey() {
    if (LayerGuide::instance && LayerGuide::instance->isShowing()) return;
    for (eng::Node* child : getChildren()) {
        // The backdrop and the sand are layers too, at z -2 and -1; without the z test they would
        // block the key for good.
        if (child->getLocalZOrder() > 0 && child->isVisible() && dynamic_cast<eng::Layer*>(child)) return;
    }
    close();
}

void SceneMerge::close() {
    // Keeps a second call from repeating the removal, for example one that arrives while the
    // notification below is being handled.
    if (closing_) return;
    closing_ = true;
    // Cleared before the notification, so its listeners no longer find this screen through
    // current().
    if (g_current == this) g_current = nullptr;
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    playSoundEffect("yk_wri_candidate");
    // Removal from the parent may drop the last reference; the extra one keeps the object alive
    // until the notification has been sent.
    retain();
    removeFromParent();
    eng::NotificationCenter::getInstance()->postNotification(kCheckShowLayer);
    release();
}

}  // namespace qb
