// Creation, initialisation and teardown of the board.
#include <algorithm>

#include "board/board_hud_listener.h"
#include "board/bubble.h"
#include "board/bubble_board_layer.h"
#include "board/level_config.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/io/file_utils.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/skeleton/skeleton_animation.h"
#include "level/layer_game_ui.h"
#include "level/node_booster_meters.h"
#include "level/node_score_popup.h"
#include "level/node_tolbo_sign.h"

namespace qb {

namespace {

constexpr const char* kKeyConsecutiveVictories = "ConsecutiveVictories";
constexpr const char* kKeyGameRole = "game_role";
constexpr const char* kKeyVersions = "versions";
constexpr const char* kWatcherKey = "board_watcher";
constexpr float kWatcherInterval = 0.01f;
constexpr int kStreakForBonus = 5;
constexpr int kWidgetZ = 20000;
constexpr int kWinLightZ = 10;
constexpr int kTolboSignNameEntry = 2154;

BubbleBoardLayer* gRunningBoard = nullptr;

eng::ValueMap readParticleDef(const char* file) {
    return eng::FileUtils::getInstance()->getValueMapFromFile(file);
}

}  // namespace

BubbleBoardLayer* BubbleBoardLayer::create() { return eng::createAndInit<BubbleBoardLayer>(); }

BubbleBoardLayer* BubbleBoardLayer::getInstance() { return gRunningBoard; }

BubbleBoardLayer::BubbleBoardLayer() = default;

BubbleBoardLayer::~BubbleBoardLayer() {
    unschedule(kWatcherKey);
    // A level scene built before the old one goes (a retry, a fading replace) has registered its own
    // board already; only our own registration is ours to clear.
    if (gRunningBoard == this) gRunningBoard = nullptr;
}

void BubbleBoardLayer::registerInstance() { gRunningBoard = this; }

bool BubbleBoardLayer::init() {
    if (!eng::Layer::init()) return false;
    registerInstance();
    hudListener_ = nullptr;

    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;

    const int victories = getStoredInt(kKeyConsecutiveVictories, 0);
    level_ = LevelConfig::level() - 1;
    gameRole_ = getStoredInt(kKeyGameRole, 1);
    for (int i = 0; i < 3; ++i) shooterSlots_[i] = LayerGameUI::bottomBubblePoses[i];
    if (victories >= kStreakForBonus) {
        streakBonusArmed_ = true;
        setStoredInt(kKeyConsecutiveVictories, 0);
    }

    clearPlanes();
    lastFilledRow_ = lastLevelRowWithBubble(level_);
    saveVersion_ = getStoredInt(kKeyVersions, 1);
    suitId_ = getBubbleSuitId();

    introNode_ = eng::Sprite::create();
    addChild(introNode_);
    turnChainNode_ = eng::Sprite::create();
    addChild(turnChainNode_);
    createTouchListener();
    createWinLight();

    initLevelState(level_);
    buildBoardFromLevel(level_);
    startBubbleCount_ = bubbleCount();

    createQueuedBubbles();
    createShooterBubble();
    getWinnerParticleDef();
    getRibbonParticleDef();

    startTime = getGameSeconds();

    scorePopup_ = NodeScorePopup::create();
    addChild(scorePopup_, kWidgetZ);
    scorePopup_->setBoard(this);
    boosterMeters_ = NodeBoosterMeters::create();
    addChild(boosterMeters_, kWidgetZ);
    boosterMeters_->setBoard(this);
    addChild(NodeTolboSign::create(), kWidgetZ, getNameTableEntry(kTolboSignNameEntry));

    schedule([this](float dt) { watchBoard(dt); }, kWatcherInterval, kWatcherKey);
    return true;
}

void BubbleBoardLayer::clearPlanes() {
    for (auto& row : grid_) row.fill(nullptr);
    for (auto& row : rescueHolderGrid_) row.fill(nullptr);
    for (auto& row : rescueSkeletonGrid_) row.fill(nullptr);
    for (auto& row : rescueMarkerGrid_) row.fill(nullptr);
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
    for (auto& row : counterGrid_) row.fill(0);
}

void BubbleBoardLayer::createTouchListener() {
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* t, void* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](eng::Touch* t, void* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](eng::Touch* t, void* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void BubbleBoardLayer::createWinLight() {
    winLightSkeleton_ =
        eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_right/in_the_game_win_light.skel",
                                               "hon_beautiful/hon_right/in_the_game_win_light.atlas");
    winLightSkeleton_->setTimeScale(1.0f);
    winLightSkeleton_->setPosition(360, 300);
    winLightSkeleton_->setVisible(false);
    addChild(winLightSkeleton_, kWinLightZ);
}

// --- particle definitions -------------------------------------------------------------------------

eng::ValueMap BubbleBoardLayer::getWinnerParticleDef() {
    if (!winnerParticleLoaded_) {
        winnerParticleDef_ = readParticleDef("by/tlf_imm_sign.plist");
        winnerParticleLoaded_ = true;
    }
    return winnerParticleDef_;
}

eng::ValueMap BubbleBoardLayer::getRibbonParticleDef() {
    if (!ribbonParticleLoaded_) {
        ribbonParticleDef_ = readParticleDef("by/tlf_equ_sorting.plist");
        ribbonSecondParticleDef_ = readParticleDef("by/tlf_rou_laugh.plist");
        ribbonParticleLoaded_ = true;
    }
    return ribbonParticleDef_;
}

eng::ValueMap BubbleBoardLayer::getMaskParticleDef() {
    if (!maskParticleLoaded_) {
        maskParticleDef_ = readParticleDef("by/tlf_can_lose.plist");
        maskParticleLoaded_ = true;
    }
    return maskParticleDef_;
}

void BubbleBoardLayer::removeRibbon() {
    if (!ribbon_) return;
    ribbon_->removeFromParentAndCleanup(true);
    ribbon_ = nullptr;
}

// --- files by mascot kind -------------------------------------------------------------------------

std::string BubbleBoardLayer::getMascotPopAtlasName() const {
    const int n = tolboKind_ >= 1 && tolboKind_ <= 4 ? tolboKind_ : 6;
    return "hon_beautiful/hon_pity/bubble_tolbo_" + std::to_string(n) + ".atlas";
}

namespace {
// Files of the mascot kinds 1..4 are numbered alike, kind 6 uses number 5 and any other kind number 6.
int mascotFileNumber(int kind) { return kind >= 1 && kind <= 4 ? kind : (kind == 6 ? 5 : 6); }
}  // namespace

std::string BubbleBoardLayer::getTolboSaveSkeletonFile() const {
    return "hon_beautiful/hon_data_aware/tolbo_save_" + std::to_string(mascotFileNumber(tolboKind_)) +
           ".skel";
}

std::string BubbleBoardLayer::getTolboSaveAtlasFile() const {
    return "hon_beautiful/hon_data_aware/tolbo_save_" + std::to_string(mascotFileNumber(tolboKind_)) +
           ".atlas";
}

std::string BubbleBoardLayer::getTolboBubbleSkeletonFile() const {
    return "hon_beautiful/hon_pity/bubble_tolbo_" + std::to_string(mascotFileNumber(tolboKind_)) + ".skel";
}

int BubbleBoardLayer::getBubbleSuitId() { return (LevelConfig::level() / 7 + 5) % 17; }

}  // namespace qb
