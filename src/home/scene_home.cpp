/*
 * Builds the home screen from a layout, binds icons to its nodes, stacks them into two columns and
 * a bottom row, and runs the chain of entry popups. The scene's init does all the setup with the
 * layout shielded from touches. Then either the chain starts after a short delay, or stars just
 * won fly in first and the last one to land starts it. Popups are named children of the scene, and
 * the name keeps a second copy from opening. Outside requests travel as an id in a static field
 * plus a notification.
 */
#include "home/scene_home.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "core/back_key.h"
#include "core/common_helpers.h"
#include "core/current_level.h"
#include "core/item_coins.h"
#include "core/layer_quit_game.h"
#include "core/layer_setting.h"
#include "core/localisation.h"
#include "core/node_rewarded_video.h"
#include "core/sound.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/runtime/touch.h"
#include "eng/scene/particle_system.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "eng/ui/widget.h"
#include "events/boards/layer_dream_dash.h"
#include "events/boards/layer_dream_dash_levels.h"
#include "events/boards/layer_piggy_bank.h"
#include "events/boards/piggy_bank_icon.h"
#include "events/event_registry.h"
#include "events/wheels/layer_jackpot.h"
#include "formats/name_table.h"
#include "home/activities_calendar.h"
#include "home/entry_popups.h"
#include "home/item_level_chest_icon.h"
#include "home/item_level_coin_100_per.h"
#include "home/item_lives_icon.h"
#include "home/item_quest_icon.h"
#include "home/item_setting_button.h"
#include "home/item_star_chest_icon.h"
#include "home/layer_free_coins.h"
#include "home/layer_sale_offer.h"
#include "home/node_free_coins_icon.h"
#include "home/sales_icon.h"
#include "home/sales_schedule.h"
#include "home/villa/game_villa_guide.h"
#include "home/villa/game_villa_layer.h"
#include "home/villa/item_villa_bar.h"
#include "home/villa/item_villa_button.h"
#include "home/villa/item_villa_star.h"
#include "level/item_star_meter.h"
#include "level/layer_guide.h"
#include "level/layer_play_level.h"

namespace qb {

// The home scene built last. During a fade the new scene's init sets this before the old scene is
// destroyed, so the destructor clears it only if it still points to the scene being destroyed.
SceneHome* SceneHome::instance = nullptr;
EnterLevelFromType SceneHome::fromType = kEnterFromLaunch;
// Progress of the entry chain: handed to decideEntryStep as the shown count, replaced by its
// answer, and set back to zero by each init.
int SceneHome::showLayerTimes = 0;

namespace {
// A function-local static is built on first use, so an opener can be registered from another
// file's static initialiser without depending on the order in which files are initialised.
std::map<int, std::function<void(SceneHome&)>>& layerOpeners() {
    static std::map<int, std::function<void(SceneHome&)>> openers;
    return openers;
}
}  // namespace
// The kShowLayer notification carries no argument, so the requested id waits here between
// showLayer and openRequestedLayer.
int SceneHome::layerToShow = 0;

namespace {
constexpr int kPopupZOrder = 10;
// The tutorial overlay shows above the popups it points into (the pre-level popup's slots).
constexpr int kGuideZOrder = kPopupZOrder + 1;
constexpr float kFadeSeconds = 0.6f;
constexpr float kEntryDelay = 0.5f;
// On tall screens the whole layout rises by this much. Parts that must stay where they were (the
// villa bar panel, the chests, the play panel, the bottom row) are lowered by the same amount.
constexpr float kTallShift = 160;
constexpr int kLayoutEntry = 722;
constexpr int kBackgroundEntry = 724;
constexpr int kRightPanelEntry = 725;
constexpr int kMainPanelEntry = 726;
constexpr int kVillaBarPanelEntry = 727;
constexpr int kCoinsEntry = 116;
constexpr int kLivesEntry = 729;
constexpr int kVillaStarEntry = 730;
constexpr int kVillaButtonEntry = 731;
constexpr int kVillaBarEntry = 746;
constexpr int kSettingsEntry = 747;
constexpr int kStarChestEntry = 748;
constexpr int kLevelChestEntry = 749;
constexpr int kLevelCoinsEntry = 750;
constexpr int kPlayPanelEntry = 754;
constexpr int kPlayButtonEntry = 755;
constexpr int kPlayTimelineEntry = 756;
constexpr int kShieldEntry = 757;
constexpr int kFlyStarEntry = 758;
constexpr int kBounceFirstFrame = 10;
constexpr int kBounceLastFrame = 41;

// Each icon's node in the home layout, in the HomeIcon order: its entry and whether it is on the
// right-hand panel (else the main one).
struct IconPlace {
    int entry;
    bool right;
};
// placeIcons cuts this order into three consecutive runs: left column, right column, bottom row.
// Moving an icon across a run's border therefore also changes where it is placed, and its panel
// flag has to go along with it.
constexpr IconPlace kIconPlaces[kHomeIconCount] = {
    {732, false}, {738, false}, {736, false}, {737, false}, {735, false}, {734, false},
    {739, false}, {733, false}, {740, false}, {741, false}, {751, true},  {752, true},
    {753, true},  {745, true},  {743, false}, {744, false}, {742, false}};
constexpr const char* kEntryKey = "home_entry_chain";
// The won-level flight: the last star leaves after 0.5 s, the others 0.5 s apart, each flying 0.5 s;
// the level number changes 0.25 s after sprite 1 lands and the chain runs 25/60 s later.
constexpr float kStarStep = 0.5f;
constexpr float kNumberDelay = 0.25f;
constexpr float kChainAfterNumber = 25.0f / 60.0f;
constexpr const char* kLevelSparkle = "by/tlf_sea_visit.plist";

// Room kept between one icon's reach and the next one's.
constexpr float kIconGap = 4;
constexpr float kColumnStep = 116;  // from one icon column to the next beside it
constexpr float kScreenWidth = 720;

// An index past the end gives a default reach, so the layout functions accept a reach list that is
// shorter than the visibility list, or empty.
IconReach reachAt(const std::vector<IconReach>& reach, size_t i) {
    return i < reach.size() ? reach[i] : IconReach{};
}

// Stacks the visible icons from `first` along `step`; a step grows when the two neighbours' reaches
// along it need more room. Horizontal places stay within the screen.
std::vector<eng::Vec2> stackIcons(const std::vector<bool>& visible, const std::vector<IconReach>& reach,
                                  eng::Vec2 first, eng::Vec2 step) {
    const bool vertical = step.x == 0;
    // The spacing is kept as a positive distance in both directions: the step (0, -108) gives 108,
    // and the step (120, 0) gives 120.
    const float minStep = vertical ? -step.y : step.x;
    std::vector<eng::Vec2> places;
    eng::Vec2 last = first;  // the place of the last visible icon
    int previous = -1;
    for (size_t i = 0; i < visible.size(); ++i) {
        const IconReach r = reachAt(reach, i);
        // A hidden icon stands where it would if it were shown; only a visible one moves the next.
        eng::Vec2 at = first;
        if (previous >= 0) {
            const IconReach p = reachAt(reach, previous);
            // Facing sides are added: the previous icon's lower reach and this one's upper reach
            // in a column, right and left in a row. With 50 below and 70 above, the need is 120
            // plus the gap of 4, so the icon goes 124 down instead of 108.
            const float need = vertical ? p.below + r.above : p.right + r.left;
            const float advance = std::max(minStep, need + kIconGap);
            at = vertical ? eng::Vec2(first.x, last.y - advance) : eng::Vec2(last.x + advance, last.y);
        }
        // The unclamped place is remembered, so pushing one icon back onto the screen does not
        // shift those after it.
        if (visible[i]) last = at;
        eng::Vec2 place = at;
        // An icon at x 660 that reaches 80 to the right is moved to 640. The left edge is applied
        // second, so it wins when an icon is too wide to satisfy both.
        place.x = std::min(place.x, kScreenWidth - r.right);
        place.x = std::max(place.x, r.left);
        places.push_back(place);
        if (visible[i]) previous = static_cast<int>(i);
    }
    return places;
}

// Grows `reach` by the visible nodes under `node`, whose transform into the icon's frame is `toIcon`.
void growReach(const eng::Node* node, const eng::AffineTransform& toIcon, IconReach& reach, bool& any) {
    // Only the nodes below the icon are measured, not the icon's own content size. A hidden child
    // is skipped with its whole subtree, even if nodes inside it are marked visible.
    for (const eng::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        const eng::AffineTransform t = toIcon.concat(child->getNodeToParentTransform());
        const eng::Size size = child->getContentSize();
        // A node without an area adds nothing itself, but its children are still visited, since
        // plain grouping nodes often have no size.
        if (size.width > 0 && size.height > 0) {
            const eng::Rect box = t.applyRect(eng::Rect(eng::Vec2::ZERO, size));
            // The first box replaces the default reach instead of being merged with it, so a side
            // can be negative. A picture spanning x 10 to 50 has a left reach of -10; merging it
            // with a zero would lose that.
            if (!any) reach = {-box.getMinX(), box.getMaxX(), -box.getMinY(), box.getMaxY()};
            reach.left = std::max(reach.left, -box.getMinX());
            reach.right = std::max(reach.right, box.getMaxX());
            reach.below = std::max(reach.below, -box.getMinY());
            reach.above = std::max(reach.above, box.getMaxY());
            any = true;
        }
        growReach(child, t, reach, any);
    }
}
}  // namespace

// --- pure placement rules ------------------------------------------------------------------------

IconReach measureIconReach(const eng::Node* icon) {
    IconReach reach;
    bool any = false;
    // The transform starts with the icon's scale alone, without its position, so the distances are
    // counted from the icon's own origin in its parent's units. A null icon gives the default
    // reach.
    if (icon) growReach(icon, eng::AffineTransform::scale(icon->getScaleX(), icon->getScaleY()), reach, any);
    return reach;
}

// With small reaches and all icons visible the places run 1080, 972, 864. If the second is hidden,
// it and the third both get 972, so the column closes up.
std::vector<eng::Vec2> layoutLeftIconColumn(const std::vector<bool>& visible,
                                            const std::vector<IconReach>& reach) {
    return stackIcons(visible, reach, eng::Vec2(60, 1080), eng::Vec2(0, -108));
}

std::vector<eng::Vec2> layoutRightIconColumn(const std::vector<bool>& visible,
                                             const std::vector<IconReach>& reach) {
    return stackIcons(visible, reach, eng::Vec2(660, 1080), eng::Vec2(0, -108));
}

// The two heights differ by 160, the amount by which the layout is raised on tall screens, so the
// row keeps its height on the screen.
std::vector<eng::Vec2> layoutBottomIconRow(const std::vector<bool>& visible, bool tall,
                                           const std::vector<IconReach>& reach) {
    return stackIcons(visible, reach, eng::Vec2(200, tall ? -87.37f : 72.63f), eng::Vec2(120, 0));
}

// Works on places already stacked in one column and changes them in place. When a visible icon
// would reach below the floor, it becomes the top of a new column beside the last one, and the
// icons after it follow with the same offset.
void wrapIconColumn(std::vector<eng::Vec2>& places, const std::vector<bool>& visible,
                    const std::vector<IconReach>& reach, float floor, float columnStep) {
    float top = 0;
    bool haveTop = false, startsColumn = true;
    eng::Vec2 offset;
    for (size_t i = 0; i < places.size(); ++i) {
        const bool shown = i < visible.size() && visible[i];
        if (shown && !haveTop) {
            top = places[i].y;
            haveTop = true;
        }
        eng::Vec2 at = places[i] + offset;
        // The first visible icon is never wrapped: a new column would start at the same height and
        // gain nothing.
        if (shown && !startsColumn && at.y - reachAt(reach, i).below < floor) {
            // The sideways part adds up from column to column, while the upward part is worked out
            // anew from the unshifted place. With top 1080, floor 500 and an icon at 540 reaching
            // 50 down, 490 is below the floor: the offset becomes (116, 540) and the icon stands
            // at 1080. The next one, at 432, lands at 972.
            offset = eng::Vec2(offset.x + columnStep, top - places[i].y);
            at = places[i] + offset;
        }
        if (shown) startsColumn = false;
        places[i] = at;
    }
}

LevelNumberPlacement levelNumberPlacement(int currentLevel, int stars) {
    // While won stars are still to be shown, the button keeps the number of the level just won. At
    // current level 100 with 3 stars it reads 99, and the two-digit placement is used.
    const int shown = stars != 0 ? currentLevel - 1 : currentLevel;
    LevelNumberPlacement p;
    p.text = std::to_string(shown);
    // The corrections look at the current level, not at the number shown.
    switch (p.text.size()) {
        case 4:
            p.position = eng::Vec2(60.63f, 77.39f);
            p.box = eng::Size(99, 51);
            break;
        case 3:
            p.position = eng::Vec2(58.94f, 75.42f);
            p.box = eng::Size(89, 61);
            break;
        case 2: {
            // Both shifts can apply at once: level 11 ends in 1 and lies in the teens, so x is 61
            // - 3 - 3 = 55.
            float x = 61;
            if (currentLevel % 10 == 1) x -= 3;
            if (currentLevel >= 10 && currentLevel <= 19) x -= 3;
            p.position = eng::Vec2(x, 76);
            p.box = eng::Size(74, 75);
            break;
        }
        default:
            p.position = eng::Vec2(currentLevel % 10 == 1 ? 54.25f : 58.25f, 75.7f);
            p.box = eng::Size(40, 79);
            break;
    }
    return p;
}

// --- the scene -----------------------------------------------------------------------------------

SceneHome* SceneHome::createScene() { return eng::createAndInit<SceneHome>(); }

SceneHome::~SceneHome() {
    // The listener's callbacks use this scene and its villa, so it has to leave the dispatcher
    // before the scene goes. The release pairs with the retain in buildVilla.
    if (villaTouches_) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(villaTouches_);
        villaTouches_->release();
    }
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // A scene left within the first half second still has the chain's start scheduled.
    unschedule(kEntryKey);
    if (instance == this) instance = nullptr;
}

void SceneHome::returnToHome(EnterLevelFromType kind) {
    // The kind is stored even when a running transition drops the request below. It is read only
    // when the chain runs, not when the scene is built.
    fromType = kind;
    eng::Director* director = eng::Director::getInstance();
    if (director->isTransitionRunning()) return;
    // The argument is evaluated first, so the new scene has been through its whole init before the
    // fade begins.
    director->replaceSceneWithFade(kFadeSeconds, createScene());
}

bool SceneHome::init() {
    if (!SceneBase::init()) return false;
    instance = this;
    playHomeMusic();
    const eng::Size visible = getContentSize();
    const bool tall = isTallScreen();

    const std::string file = getNameTableEntry(kLayoutEntry);
    layout_ = eng::LayoutLoader::createNode(file);
    layout_->setPosition(eng::Vec2(0, tall ? kTallShift : 0));
    addChild(layout_);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        layout_->runAction(timeline);
        // Start and end frame are both 0, so the layout takes the pose of its first frame and does
        // not play on.
        timeline->gotoFrameAndPlay(0, 0, false);
    }
    // The events that start now are seen by every icon made below.
    ActivitiesCalendar::init();
    LayerJackpot::refundUnfinishedDrop();

    // The sky stays centred on the screen, wherever the layout moves, and grows only when the
    // screen is larger than the picture.
    if (eng::Node* background = childByEntry(layout_, kBackgroundEntry)) {
        background->setPosition(
            layout_->convertToNodeSpace(eng::Vec2(visible.width / 2, visible.height / 2)));
        if (visible.width > kBackgroundWidth || visible.height > kBackgroundHeight) {
            // The larger of the two ratios makes the picture cover both sides of the screen; the
            // smaller one would leave a bare strip.
            background->setScale(
                std::max(visible.width / kBackgroundWidth, visible.height / kBackgroundHeight));
        }
    }
    rightPanel_ = childByEntry(layout_, kRightPanelEntry);
    mainPanel_ = childByEntry(layout_, kMainPanelEntry);
    villaBarPanel_ = childByEntry(layout_, kVillaBarPanelEntry);
    // Cancels the rise of the layout, so the villa bar stays at its usual height on tall screens.
    if (villaBarPanel_) villaBarPanel_->setPositionY(tall ? -kTallShift : 0);

    // The order matters: bindVillaAndRightIcons shows or hides the villa's bar and button
    // depending on whether buildVilla has made a room.
    bindIcons();
    buildVilla();
    bindVillaAndRightIcons();

    guide_ = LayerGuide::create();
    addChild(guide_, kGuideZOrder);
    bindPlayButton();

    // These callbacks capture this scene, so the destructor removes them all. A fade can keep two
    // home scenes alive at the same time.
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, kShowLayer, [this] { openRequestedLayer(); });
    center->addObserver(this, NodeRewardedVideo::kWatchedNotification, [this] { onVideoWatched(); });
    center->addObserver(this, kCheckShowLayer, [this] { onCheckShowLayer(); });
    BackKey::setHandler(this, [this] { onBackKey(); });

    // The shield swallows touches on the home layout while the entry chain has not let them through.
    shield_ = dynamic_cast<eng::ui::Widget*>(childByEntry(layout_, kShieldEntry));
    if (shield_) shield_->addTouchEventListener([](eng::Ref*, eng::ui::TouchEventType) {});

    showLayerTimes = 0;
    // Touches stay blocked until the entry chain allows them or the star flight has ended.
    setTouchesAllowed(false);
    const int stars = ItemStarMeter::getStars();
    // Without stars the chain starts by itself after half a second. With stars it must wait for
    // the flight, and onLastStarArrived starts it. The key lets the destructor cancel the timer.
    if (stars < 1) scheduleOnce([this](float) { runEntryPopups(); }, kEntryDelay, kEntryKey);
    // Must follow all the bindings: they decide which icons are visible, and hidden ones take no
    // room.
    placeIcons();
    if (stars >= 1) startStarFlight(stars);
    return true;
}

eng::Node* SceneHome::mainNode(int entry) const { return childByEntry(mainPanel_, entry); }

eng::Node* SceneHome::rightNode(int entry) const { return childByEntry(rightPanel_, entry); }

void SceneHome::bindIcons() {
    // Kept because coinsFlyTarget later sends flying coins to this node.
    coinsNode_ = mainNode(kCoinsEntry);
    if (coinsNode_) ItemCoins::create()->setRootBoard(coinsNode_, this);
    if (eng::Node* lives = mainNode(kLivesEntry)) ItemLivesIcon::create()->setRootBoard(lives, this);
    starTarget_ = mainNode(kVillaStarEntry);
    if (starTarget_) {
        ItemVillaStar::create()->attachTo(starTarget_, this);
        starText_ = textChild(childByEntry(starTarget_, ItemVillaStar::kButtonEntry));
        // Shows the full banked total for now; startStarFlight lowers it again when there are
        // stars to fly in.
        setStarCount(GameVillaLayer::getStarNum());
    }
    for (int i = 0; i < kHomeIconCount; ++i) {
        const IconPlace& place = kIconPlaces[i];
        // A node the layout lacks stays null here; bindIcon, visibleIcon and placeIcons each check
        // for that.
        icons_[i] = place.right ? rightNode(place.entry) : mainNode(place.entry);
    }
    // The icons of the main panel in the order they are bound; the monthly pass of the right
    // panel closes the list.
    static constexpr HomeIcon kBindOrder[] = {
        HomeIcon::Tournament, HomeIcon::TreasureWheel,   HomeIcon::MiniCup, HomeIcon::MagicPair,
        HomeIcon::ShellTower, HomeIcon::Monopoly,        HomeIcon::Jackpot, HomeIcon::DreamDash,
        HomeIcon::WishWheel,  HomeIcon::TreasureExpress, HomeIcon::Merge,   HomeIcon::Quest,
        HomeIcon::FreeCoins,  HomeIcon::MonthlyPass};
    // Farm pass, piggy bank and sale offer are not in this list; bindVillaAndRightIcons binds them
    // later.
    for (HomeIcon icon : kBindOrder) bindIcon(icon);
}

// Quest, free coins and sale offer have item classes the home creates itself. The other icons are
// matched by number against the registered events, so a new event needs no change here.
void SceneHome::bindIcon(HomeIcon icon) {
    eng::Node* node = iconNode(icon);
    if (!node) return;
    switch (icon) {
        case HomeIcon::Quest:
            ItemQuestIcon::create()->setRootBoard(node, this);
            return;
        case HomeIcon::FreeCoins:
            NodeFreeCoinsIcon::create()->attachTo(node, this);
            return;
        case HomeIcon::SaleOffer:
            SalesIcon::create()->setRootBoard(node, this);
            return;
        default:
            break;
    }
    // The events bind their own icons; an event without one leaves its place hidden.
    for (const EventDescriptor& event : EventRegistry::all()) {
        if (event.homeIcon == static_cast<int>(icon) && event.bindHomeIcon) event.bindHomeIcon(node, this);
    }
}

void SceneHome::bindVillaAndRightIcons() {
    // The villa's bar and button stand on the home only over the villa's room.
    eng::Node* bar = childByEntry(villaBarPanel_, kVillaBarEntry);
    eng::Node* button = mainNode(kVillaButtonEntry);
    if (villa_) {
        if (bar) ItemVillaBar::create()->attachTo(bar, GameVillaLayer::roomIndex, this);
        if (button) ItemVillaButton::create()->attachTo(button, this);
    } else {
        showNode(bar, false);
        showNode(button, false);
    }
    if (eng::Node* settings = rightNode(kSettingsEntry))
        ItemSettingButton::create()->setRootBoard(settings, this);
    // The chests flank the top of the play button, and go down with it on tall screens.
    const float chestShift = isTallScreen() ? -kTallShift : 0;
    if (eng::Node* starChest = rightNode(kStarChestEntry)) {
        // The chests must reach their final height before placeIcons runs, since their tops are
        // the floor at which the icon columns wrap.
        starChest->setPositionY(starChest->getPositionY() + chestShift);
        // Kept for the star flight, which aims at this chest and tells it about each star that
        // lands.
        starChest_ = ItemStarChestIcon::create();
        starChest_->attachTo(starChest, this);
    }
    if (eng::Node* levelChest = rightNode(kLevelChestEntry)) {
        levelChest->setPositionY(levelChest->getPositionY() + chestShift);
        ItemLevelChestIcon::create()->attachTo(levelChest, this);
    }
    if (eng::Node* levelCoins = rightNode(kLevelCoinsEntry))
        ItemLevelCoin100Per::create()->setRootBoard(levelCoins, this);
    bindIcon(HomeIcon::FarmPass);
    bindIcon(HomeIcon::PiggyBank);
    bindIcon(HomeIcon::SaleOffer);
}

void SceneHome::bindPlayButton() {
    eng::Node* panel = rightNode(kPlayPanelEntry);
    if (!panel) return;
    if (isTallScreen()) panel->setPositionY(panel->getPositionY() - kTallShift);
    playButton_ = dynamic_cast<eng::ui::Button*>(childByEntry(panel, kPlayButtonEntry));
    if (!playButton_) return;
    playButton_->setTag(0);
    playButton_->setTouchEnabled(true);
    addButtonTouchConvention(playButton_, [this](int) { play(); });
    playTimeline_ = eng::LayoutLoader::createTimeline(getNameTableEntry(kPlayTimelineEntry));
    panel->runAction(playTimeline_);
    // Holds the button on frame 0; onLastStarArrived later plays the bounce frames on the same
    // timeline.
    playTimeline_->gotoFrameAndPlay(0, 0, false);
    // Stays null if the child is missing or is not a text. showLevelNumber then does nothing, and
    // the star flight starts the chain without the number change.
    levelText_ = dynamic_cast<eng::ui::Text*>(playButton_->getChildByName("Text"));
    showLevelNumber();
}

void SceneHome::buildVilla() {
    GameVillaLayer::initVilla();
    if (!GameVillaLayer::isShown) return;
    villa_ = GameVillaLayer::create();
    if (!villa_) return;
    // The room takes the place of the sky.
    showNode(childByEntry(layout_, kBackgroundEntry), false);
    // The negative order puts the room behind the layout, which is added without an order of its
    // own.
    addChild(villa_, -2);
    // The room pans under every touch; its own buttons still get theirs.
    villaTouches_ = eng::EventListenerTouchOneByOne::create();
    // The scene's own reference, held until the destructor has taken the listener out of the
    // dispatcher.
    villaTouches_->retain();
    villaTouches_->onTouchBegan = [this](eng::Touch* touch, void*) {
        villa_->beginTouch(touch->getLocation());
        return true;
    };
    villaTouches_->onTouchMoved = [this](eng::Touch* touch, void*) {
        villa_->moveTouch(touch->getLocation(), touch->getDelta());
    };
    villaTouches_->onTouchEnded = [this](eng::Touch* touch, void*) {
        villa_->endTouch(touch->getLocation());
    };
    // A cancelled touch ends the pan like a lifted finger. This happens when a layer opens in
    // mid-drag, because onChildAdded cancels all touches.
    villaTouches_->onTouchCancelled = villaTouches_->onTouchEnded;
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(villaTouches_, -5);
}

void SceneHome::showVillaGuide() {
    // The guide explains the room, so there is none without a villa, and a second call while it is
    // open does nothing.
    if (!villa_ || getChildByName(GameVillaGuide::kName)) return;
    GameVillaGuide* guide = GameVillaGuide::create(villa_);
    addPopup(guide, GameVillaGuide::kName);
    guide->show(1);
}

// Stacks each run of icons, then corrects the columns: the left one is lowered clear of the lives,
// and both are wrapped above the chests. Lowering comes before wrapping, because a lowered column
// reaches the chest sooner.
void SceneHome::placeIcons() {
    const auto visibility = [this](int first, int count) {
        std::vector<bool> v;
        // An icon its layout lacks takes no place.
        for (int i = first; i < first + count; ++i) v.push_back(icons_[i] && icons_[i]->isVisible());
        return v;
    };
    const auto reaches = [this](int first, int count) {
        std::vector<IconReach> v;
        for (int i = first; i < first + count; ++i) v.push_back(measureIconReach(icons_[i]));
        return v;
    };
    // Each run ends where the next begins, so the three enum values used as borders must keep this
    // order.
    const int left = static_cast<int>(HomeIcon::Tournament);
    const int right = static_cast<int>(HomeIcon::FarmPass);
    const int bottom = static_cast<int>(HomeIcon::Quest);
    const std::vector<bool> leftShown = visibility(left, right - left);
    const std::vector<IconReach> leftReach = reaches(left, right - left);
    std::vector<eng::Vec2> l = layoutLeftIconColumn(leftShown, leftReach);
    // The lives' countdown hangs over the top of the left column: the column starts below it.
    if (eng::Node* lives = mainNode(kLivesEntry)) {
        const float livesBottom = lives->getPositionY() - measureIconReach(lives).below;
        float shift = 0;
        for (int i = left; i < right; ++i) {
            if (!icons_[i] || !icons_[i]->isVisible()) continue;
            // Only the first visible icon decides, since the whole column moves with it. With the
            // lives ending at 1130 the limit is 1126; an icon at 1080 reaching 66 up ends at 1146,
            // so the column goes down by 20. A column already clear of the lives does not move.
            shift = std::max(0.0f, l[i - left].y + leftReach[i - left].above - (livesBottom - kIconGap));
            break;
        }
        for (eng::Vec2& p : l) p.y -= shift;
    }
    const std::vector<bool> rightShown = visibility(right, bottom - right);
    const std::vector<IconReach> rightReach = reaches(right, bottom - right);
    std::vector<eng::Vec2> r = layoutRightIconColumn(rightShown, rightReach);
    // Many events at once would run the columns into the chests under them: they go on beside.
    const auto chestTop = [this](int entry, const eng::Node* column) {
        eng::Node* chest = rightNode(entry);
        // With no chest in the way the floor is 0, so the column may run down to the lower edge of
        // its parent.
        if (!chest || !chest->isVisible() || !column) return 0.0f;
        // The chest and the column can hang on different panels, as the level chest and the left
        // icons do, so the chest's position goes through world space into the column's frame.
        const eng::Vec2 at = column->getParent()->convertToNodeSpace(
            chest->getParent()->convertToWorldSpace(chest->getPosition()));
        return at.y + measureIconReach(chest).above + kIconGap;
    };
    // The columns grow towards the middle of the screen: the left one wraps to the right, the
    // right one to the left.
    wrapIconColumn(l, leftShown, leftReach, chestTop(kLevelChestEntry, icons_[left]), kColumnStep);
    wrapIconColumn(r, rightShown, rightReach, chestTop(kStarChestEntry, icons_[right]), -kColumnStep);
    // The bottom row is not wrapped; its icons are only kept within the screen's width.
    const std::vector<eng::Vec2> b =
        layoutBottomIconRow(visibility(bottom, kHomeIconCount - bottom), isTallScreen(),
                            reaches(bottom, kHomeIconCount - bottom));
    const auto place = [this](int first, const std::vector<eng::Vec2>& at) {
        for (size_t i = 0; i < at.size(); ++i)
            if (eng::Node* icon = icons_[first + i]) icon->setPosition(at[i]);
    };
    place(left, l);
    place(right, r);
    place(bottom, b);
}

void SceneHome::startStarFlight(int stars) {
    // The won screen has already banked the stars in the villa's count; the flight only shows them
    // arriving, so the counter starts at what it held before them.
    const int banked = GameVillaLayer::getStarNum();
    // With 20 banked and 3 just won, the counter starts at 17 and reads 18, 19 and 20 as the stars
    // land.
    setStarCount(banked - stars);
    // The won screen put the stars into the star chest too; the flight only shows them landing.
    if (starChest_) starChest_->setStarsInFlight(stars);
    eng::Node* chestNode = starChest_ ? starChest_->getLayoutNode() : nullptr;
    // The flying sprites are children of the layout, so the chest's origin is converted into the
    // layout's frame.
    const eng::Vec2 target =
        chestNode ? layout_->convertToNodeSpace(chestNode->convertToWorldSpace(eng::Vec2::ZERO))
                  : (starTarget_ ? starTarget_->getPosition() : eng::Vec2::ZERO);
    for (int i = 0; i < 3; ++i) {
        eng::Node* star = layout_->getChildByName(getNameTableEntry(kFlyStarEntry) + std::to_string(i + 1));
        if (!star) continue;
        // Only as many sprites fly as stars were won; the others stay hidden.
        if (i >= stars) {
            star->setVisible(false);
            continue;
        }
        star->setVisible(true);
        // The last sprite leaves first, so sprite 1 (i = 0) arrives last.
        auto* arrive = eng::CallFunc::create([this, i, banked] {
            playSoundEffect("yk_div_suppose");
            setStarCount(starCount_ + 1);
            if (starChest_) starChest_->receiveStar();
            if (i == 0) onLastStarArrived(banked);
        });
        // For 3 stars the sprites leave after 0.5, 1.0 and 1.5 s and land at 1.0, 1.5 and 2.0 s,
        // so each leaves as the one before it lands. A single star leaves at 0.5 s.
        star->runAction(eng::Sequence::create(
            eng::DelayTime::create(kStarStep * static_cast<float>(stars - i)),
            eng::Spawn::create(eng::MoveTo::create(kStarStep, target), eng::ScaleTo::create(kStarStep, 0.25f),
                               eng::RotateBy::create(kStarStep, 180)),
            eng::Hide::create(), arrive));
    }
}

void SceneHome::onLastStarArrived(int banked) {
    // Sets the exact total, whatever the single steps added up to.
    setStarCount(banked);
    // Cleared before showLevelNumber runs again, so that the button goes on from the level just
    // won to the current one.
    ItemStarMeter::starsCount = 0;
    // The button bounces while its number changes.
    if (playTimeline_) playTimeline_->gotoFrameAndPlay(kBounceFirstFrame, kBounceLastFrame, false);
    if (!levelText_) {
        runEntryPopups();
        setTouchesAllowed(true);
        return;
    }
    // The chain starts 0.25 + 25/60, about 0.67 s, after the last landing. The first popup is
    // opened before touches are let through, so no tap reaches the home in between.
    levelText_->runAction(eng::Sequence::create(
        eng::DelayTime::create(kNumberDelay), eng::CallFunc::create([this] {
            showLevelNumber();
            if (eng::Node* sparkle = addParticleEffect(playButton_, kLevelSparkle, eng::Vec2(60, 75),
                                                       eng::Vec2(0.5f, 0.5f), 1.0f)) {
                sparkle->setLocalZOrder(100);
            }
            playSoundEffect("yk_con_fly");
        }),
        eng::DelayTime::create(kChainAfterNumber), eng::CallFunc::create([this] {
            runEntryPopups();
            setTouchesAllowed(true);
        })));
}

void SceneHome::setStarCount(int n) {
    starCount_ = n;
    // Only the text is held at zero; the stored count may be negative. With 1 banked and 3 flying
    // it starts at -2 and shows 0, 0, 1 as the stars land.
    if (starText_) setLocalizedText(starText_, std::to_string(std::max(n, 0)));
}

// The point in world space, 84 left of the coins node, at which flying coins aim. Without a home
// scene or its coins node it falls back to the fixed point (276, 1210).
eng::Vec2 SceneHome::coinsFlyTarget() {
    constexpr float kShiftX = -84;
    eng::Node* coins = instance ? instance->coinsNode_ : nullptr;
    if (!coins || !coins->getParent()) return eng::Vec2(360 + kShiftX, 1210);
    return coins->getParent()->convertToWorldSpace(coins->getPosition()) + eng::Vec2(kShiftX, 0);
}

eng::Node* SceneHome::visibleIcon(HomeIcon icon) const {
    eng::Node* node = iconNode(icon);
    return node && node->isVisible() ? node : nullptr;
}

void SceneHome::showLevelNumber() {
    if (!levelText_) return;
    const LevelNumberPlacement p = levelNumberPlacement(currentLevel(), ItemStarMeter::getStars());
    levelText_->setString(p.text);
    // Undoes the shrinking done for the previous number, so the new text is fitted from its full
    // size.
    levelText_->setScale(1.0f);
    levelText_->setPosition(p.position);
    fitTextToBox(levelText_, p.box);
}

// The shield's touch flag is the only record of this state, and areTouchesAllowed reads it back.
// Without a shield in the layout touches always count as allowed.
void SceneHome::setTouchesAllowed(bool allowed) {
    if (!shield_) return;
    shield_->setTouchEnabled(!allowed);
}

bool SceneHome::areTouchesAllowed() const { return !shield_ || !shield_->isTouchEnabled(); }

// --- the chain and the requests ------------------------------------------------------------------

void SceneHome::runEntryPopups() {
    // One step of the chain. decideEntryStep makes the choice from this snapshot, and the code
    // below only carries it out. A step opens at most one popup; the next step comes with a
    // kCheckShowLayer notification.
    EntryInput in;
    in.questPending = ItemQuestIcon::isRewardPending();
    in.shownCount = showLayerTimes;
    in.fromType = fromType;
    // Rows are numbered from 1 and the table from 0. The check is passed as a function, so a row's
    // condition is evaluated only when the decision asks for it.
    in.rowHolds = [this](int row) { return entryRows()[row - 1].holds(*this); };
    in.guideHidden = [this] { return !guide_ || !guide_->isShowing(); };
    const EntryStep step = decideEntryStep(in);
    if (step.allowTouches) setTouchesAllowed(true);
    // The chain's state is stored before anything opens, so a check posted while a popup is being
    // created already sees the new count.
    chainRunning_ = step.chainRunning;
    showLayerTimes = step.shownCount;
    if (step.action == EntryAction::Row) entryRows()[step.row - 1].open(*this);
    if (step.action == EntryAction::LevelStart) showLevelStartPopup();
}

void SceneHome::onCheckShowLayer() {
    // The notification also arrives when no chain is running; without this test it would start the
    // entry popups again.
    if (chainRunning_) runEntryPopups();
}

void SceneHome::showLayer(int id) {
    // Must be set before the post, because the observer reads the id from here.
    layerToShow = id;
    eng::NotificationCenter::getInstance()->postNotification(kShowLayer);
}

void SceneHome::openRequestedLayer() {
    if (layerToShow == kLayerLevelStart) {
        showLevelStartPopup();
        return;
    }
    // The sale offers own a block of consecutive ids: kFirstLayer + 2 gives offer 2. Ids outside
    // the block fall through to the checks below.
    const int sale = layerToShow - SalesSchedule::kFirstLayer;
    if (sale >= 0 && sale < SalesSchedule::kTypes) {
        const std::string name = getNameTableEntry(LayerSaleOffer::kNameEntries[sale]);
        if (!getChildByName(name)) addPopup(LayerSaleOffer::create(sale), name);
        return;
    }
    if (layerToShow == LayerDreamDash::kLayerBoard) {
        if (!getChildByName(LayerDreamDash::kName)) addPopup(LayerDreamDash::create(), LayerDreamDash::kName);
        return;
    }
    if (layerToShow == PiggyBankIcon::kLayerPiggyBank) {
        const std::string name = getNameTableEntry(LayerPiggyBank::kNameEntry);
        if (!getChildByName(name)) addPopup(LayerPiggyBank::create(), name);
        return;
    }
    if (layerToShow == LayerDreamDash::kLayerBoardSelect) {
        if (!getChildByName(LayerDreamDashLevels::kName)) {
            addPopup(LayerDreamDashLevels::create(), LayerDreamDashLevels::kName);
        }
        return;
    }
    // The other requestable layers belong to the events that registered them; an id no event
    // registered does nothing.
    const auto opener = layerOpeners().find(layerToShow);
    // Reached only by ids not handled above, so an opener registered under one of those is never
    // called.
    if (opener != layerOpeners().end() && opener->second) opener->second(*this);
}

void SceneHome::registerLayerOpener(int id, std::function<void(SceneHome& home)> open) {
    // A second registration under the same id replaces the first.
    layerOpeners()[id] = std::move(open);
}

void SceneHome::addPopup(eng::Node* popup, const std::string& name) {
    // A popup that could not be created is ignored. The name matters: callers look it up with
    // getChildByName to avoid opening the same popup twice.
    if (popup) addChild(popup, kPopupZOrder, name);
}

bool SceneHome::hasOpenLayer() const {
    for (const eng::Node* child : getChildren()) {
        // The tutorial overlay is hidden while it shows nothing.
        if (child->isVisible() && child != villa_ && dynamic_cast<const eng::Layer*>(child)) return true;
    }
    return false;
}

void SceneHome::onBackKey() {
    // The quit popup comes up only on a free home: not during the entry chain or star flight while
    // the shield is on, and not over another layer.
    if (!areTouchesAllowed() || hasOpenLayer()) return;
    addPopup(LayerQuitGame::create(), LayerQuitGame::kName);
}

// This and the three overloads below all end in onChildAdded, so a layer gets the same treatment
// whichever of them adds it.
void SceneHome::addChild(eng::Node* child) {
    SceneBase::addChild(child);
    onChildAdded(child);
}

void SceneHome::addChild(eng::Node* child, int localZOrder) {
    SceneBase::addChild(child, localZOrder);
    onChildAdded(child);
}

void SceneHome::addChild(eng::Node* child, int localZOrder, int tag) {
    SceneBase::addChild(child, localZOrder, tag);
    onChildAdded(child);
}

void SceneHome::addChild(eng::Node* child, int localZOrder, const std::string& name) {
    SceneBase::addChild(child, localZOrder, name);
    onChildAdded(child);
}

void SceneHome::onChildAdded(eng::Node* child) {
    // A finger already down when a layer opens must not go on dragging or pressing what is now
    // beneath it. Children added during init are left out, as the scene is not running yet.
    if (isRunning() && dynamic_cast<eng::Layer*>(child)) getEventDispatcher()->cancelAllTouches();
}

void SceneHome::onVideoWatched() {
    // The notification is shared by all rewarded videos, so videos watched for another purpose are
    // filtered out by type.
    if (NodeRewardedVideo::type != kVideoFreeCoins) return;
    addPopup(LayerFreeCoinsReward::create(), LayerFreeCoinsReward::kName);
    if (auto* panel =
            dynamic_cast<LayerFreeCoins*>(getChildByName(getNameTableEntry(LayerFreeCoins::kNameEntry)))) {
        panel->rollOffer(1.5f);
    }
}

// --- buttons -------------------------------------------------------------------------------------

void SceneHome::play() {
    // A quest reward still waiting blocks the button without a sound.
    if (ItemQuestIcon::isRewardPending()) return;
    playSoundEffect(kSoundButton);
    showLevelStartPopup();
}

void SceneHome::showLevelStartPopup() {
    const std::string name = getNameTableEntry(LayerPlayLevel::kNameEntry);
    // The button, the entry chain and a layer request can all lead here, so an open popup is left
    // as it is.
    if (getChildByName(name)) return;
    LayerPlayLevel* popup = LayerPlayLevel::create();
    if (!popup) return;
    popup->setOpenedInLevelScene(false);
    if (guide_) {
        // The links go both ways: the popup can drive the tutorial, and the tutorial can reach the
        // popup's booster slots. Both are set before the popup joins the scene.
        popup->setGuide(guide_);
        guide_->setBoosterOwner(popup);
    }
    addChild(popup, kPopupZOrder, name);
}

}  // namespace qb
