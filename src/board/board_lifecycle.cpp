// Creation, initialisation and teardown of the board.
#include <algorithm>

#include "board/board_hud_listener.h"
#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/file_utils.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/skeleton/skeleton_animation.h"

namespace qb {

namespace {

// Brings a board up in a fixed sequence and takes it down again. create runs init, which registers
// the instance, reads stored values, makes the parts, clears the grids, adds helper nodes, fills
// the level state and the cells, and then makes the shooter's bubbles and starts a repeating
// watcher. A file-level pointer names the running board; the latest registration wins.
constexpr const char* kKeyConsecutiveVictories = "ConsecutiveVictories";
constexpr const char* kKeyGameRole = "game_role";
constexpr const char* kKeyVersions = "versions";
constexpr const char* kWatcherKey = "board_watcher";
constexpr float kWatcherInterval = 0.01f;
constexpr int kStreakForBonus = 5;
constexpr int kWinLightZ = 10;

BoardLayerImpl* gRunningBoard = nullptr;

}  // namespace

BubbleBoardLayer* BubbleBoardLayer::create(const BoardStart& start) {
    auto* board = new BoardLayerImpl();
    // init can fail only before it registers the board, so deleting the board here leaves an older
    // board's registration in place.
    if (!board->init(start)) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

BubbleBoardLayer* BubbleBoardLayer::getInstance() { return gRunningBoard; }

BoardLayerImpl* BoardLayerImpl::running() { return gRunningBoard; }

BoardLayerImpl::~BoardLayerImpl() {
    // The watcher's callback holds a bare this, so it must not outlive the board.
    unschedule(kWatcherKey);
    // A level scene built before the old one goes (a retry, a fading replace) has registered its own
    // board already; only our own registration is ours to clear.
    if (gRunningBoard == this) gRunningBoard = nullptr;
}

void BoardLayerImpl::registerInstance() { gRunningBoard = this; }

bool BoardLayerImpl::init(const BoardStart& start) {
    if (!eng::Layer::init()) return false;
    registerInstance();
    hudListener_ = nullptr;

    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;

    const int victories = getStoredInt(kKeyConsecutiveVictories, 0);
    // The index counts from zero: level 1 has index 0. The level table and the level lists of the
    // set-up use this index.
    level_ = LevelConfig::level() - 1;
    gameRole_ = getStoredInt(kKeyGameRole, 1);
    shooterSlots_ = start.shooterSlots;
    preLevelSelected_ = start.preLevelSelected;
    videoBooster_ = start.videoBooster;
    // The streak is spent when the bonus is armed: 5 or more stored victories arm it for this
    // board and reset the store to 0, while 4 stay stored and keep counting.
    if (victories >= kStreakForBonus) {
        streakBonusArmed_ = true;
        setStoredInt(kKeyConsecutiveVictories, 0);
    }

    // Must come before initLevelState and buildBoardFromLevel, which call counters_ and rescue_
    // directly.
    makeParts();
    clearPlanes();
    // Needed before the cells are built, because addCounterParts compares its row with this value.
    lastFilledRow_ = lastLevelRowWithBubble(level_);
    saveVersion_ = getStoredInt(kKeyVersions, 1);
    suitId_ = getBubbleSuitId();

    introNode_ = eng::Sprite::create();
    addChild(introNode_);
    turnChainNode_ = eng::Sprite::create();
    addChild(turnChainNode_);
    comboRunner_ = eng::Node::create();
    addChild(comboRunner_);
    createTouchListener();
    createWinLight();

    initLevelState(level_);
    buildBoardFromLevel(level_);
    startBubbleCount_ = bubbleCount();

    createQueuedBubbles();
    createShooterBubble();

    startTime = getGameSeconds();

    schedule([this](float dt) { watchBoard(dt); }, kWatcherInterval, kWatcherKey);
    return true;
}

// An empty entry is 0 in the number grids, null for gear nodes, and -1 for groups and leaf points.
void BoardLayerImpl::clearPlanes() {
    grid_.clear();
    for (auto& row : markGrid_) row.fill(0);
    for (auto& row : gearRingGrid_) row.fill(0);
    for (auto& row : gearNodeGrid_) row.fill(nullptr);
    for (auto& row : cannonGrid_) row.fill(0);
    for (auto& row : coverGrid_) row.fill(0);
    for (auto& row : toggleGrid_) row.fill(0);
    for (auto& row : leafGrid_) row.fill(0);
    for (auto& row : leafCoverGrid_) row.fill(0);
    for (auto& row : leafActiveGrid_) row.fill(0);
    for (auto& row : leafPointGrid_) row.fill(eng::Vec2(-1, -1));
    for (auto& row : groupGrid_) row.fill(-1);
    for (auto& row : groupVisitedGrid_) row.fill(0);
}

void BoardLayerImpl::createTouchListener() {
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* t, void* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](eng::Touch* t, void* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](eng::Touch* t, void* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](eng::Touch* t, void* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void BoardLayerImpl::createWinLight() {
    winLightSkeleton_ =
        eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_right/in_the_game_win_light.skel",
                                               "hon_beautiful/hon_right/in_the_game_win_light.atlas");
    winLightSkeleton_->setTimeScale(1.0f);
    winLightSkeleton_->setPosition(360, 300);
    winLightSkeleton_->setVisible(false);
    // Loaded hidden with the board, above the bubbles, which sit at z 1.
    addChild(winLightSkeleton_, kWinLightZ);
}

// The suit changes every seven levels and cycles through 0 to 16, counting from the level number
// and not the index: level 1 gives 0 + 5 = 5, level 7 gives 6, and level 84 gives 17 % 17 = 0.
int BubbleBoardLayer::getBubbleSuitId() { return (LevelConfig::level() / 7 + 5) % 17; }

}  // namespace qb
