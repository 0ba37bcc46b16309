// Level set-up: the level state from the level table, the settings file and the store, and the board's
// bubbles from the level's layout.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/board_layer_impl.h"
#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/level_config.h"
#include "board/level_settings.h"
#include "core/common_helpers.h"
#include "core/java_bridge.h"
#include "core/localisation.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/render/procedural_art.h"
#include "eng/scene/animation.h"
#include "eng/scene/label.h"
#include "eng/scene/particle_system.h"
#include "eng/skeleton/skeleton_animation.h"
#include "formats/level_table.h"

namespace qb {

namespace {

// Turns a level's stored data into a playable board in two stages. initLevelState reads the table
// header and the settings, counts the attempt, picks the shot script and collects the level's
// colours. buildBoardFromLevel then places the cells from three table planes (kind, colour,
// overlay), adds question marks, covers and gears in later passes, and starts the intro. The
// second stage reads the colour list, cannon flags and counter values that the first leaves in the
// board's members, so the two cannot be swapped.
constexpr const char* kKeyTolboType = "littleTolboType";
constexpr const char* kKeyUseTool = "bUseTool";
constexpr const char* kKeyStatistics = "bStatistics";
constexpr const char* kKeyPlayTimes = "level_play_times";

// addMaskChild stores the mask under this tag and addLateOverlay finds it again by it.
constexpr int kMaskTag = 299;
constexpr int kMaskZ = 99;
constexpr int kBubbleZ = 1;
constexpr int kAnalyticsLevelLimit = 500;
constexpr int kAttemptWrap = 190;
// This and the next constant are zero-based indexes: 3 is level 4 and 1120 is level 1121.
constexpr int kFixedColourLevelIndex = 3;
constexpr int kNoTwinkleLevelIndex = 1120;

// Indexed by the counter number of the kind traits: counter 0 starts at 9, counter 5 at 4.
constexpr int kCounterStart[BoardLayerImpl::kCounterKinds] = {9, 8, 7, 6, 5, 4};
// The group colour when no neighbour has the code yet; index r mod the level's colour count.
constexpr BubbleType kGroupFallback[6] = {4, 1, 2, 3, 70, 71};

// How a main-kind code of the level table becomes a bubble.
enum class CodeFamily {
    kEmpty,
    // Skipped by placeCell and filled by placeQuestionMarks.
    kQuestionMark,
    kRandomColour,
    // The code becomes the bubble's overlay, and the colour comes from plane 2.
    kOverlayCode,
    // Takes the colour of a neighbour with the same code, so that a group of equal codes shares
    // one colour.
    kGroupColour,
    kNeutral,
    // The code is the bubble type as it stands.
    kOwnKind
};

// The first match wins. A code that no test names falls through to kOwnKind and is used directly
// as a bubble type, so a new code with special handling has to be added here.
CodeFamily codeFamilyOf(int code) {
    if (code == 0) return CodeFamily::kEmpty;
    if (code == 27) return CodeFamily::kQuestionMark;
    if (code == 11) return CodeFamily::kNeutral;
    if (isVariantColourKind(code) || code == 51 || code == 59) return CodeFamily::kRandomColour;
    if (isLockOverlay(code) || isChainOverlay(code)) {
        return CodeFamily::kOverlayCode;
    }
    const bool group = code == 28 || code == 29 || (code >= 53 && code <= 58) || (code >= 60 && code <= 62) ||
                       code == 76 || (code >= 138 && code <= 146) || (code >= 150 && code <= 155) ||
                       code == 157 || (code >= 174 && code <= 193) || code == 195;
    return group ? CodeFamily::kGroupColour : CodeFamily::kOwnKind;
}

// Colour selectors of plane 2: a random colour of the level instead of a colour of their own.
bool isColourSelector(int sel) { return sel == 28 || sel == 29 || sel == 51 || (sel >= 53 && sel <= 62); }

// Group codes that take a random colour from a level index on.
bool groupCodeGoesRandom(int levelIndex, int code) {
    // The switch comes in two steps. Code 54 at index 150 still copies its neighbour, but at index
    // 200 it is random; code 53 is random from index 100. From index 200 on, every code of the
    // group family is random.
    if (levelIndex >= 100 &&
        (code == 28 || code == 29 || code == 53 || code == 56 || code == 76 || code >= 138)) {
        return true;
    }
    return levelIndex >= 200 &&
           ((code >= 54 && code <= 55) || (code >= 57 && code <= 58) || (code >= 60 && code <= 62));
}

// Overlay values of plane 3 that nothing reads.
bool isIgnoredOverlay(int ov) { return ov == 1 || ov == 2 || ov == 3 || ov == 158 || ov == 159; }

// The number follows the prefix directly: "Nat_const_fly" and 2 give "Nat_const_fly2.png". A name
// longer than 63 characters is cut.
std::string frameWithNumber(const char* prefix, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, number);
    return name;
}

eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

eng::Sprite* addSpriteChild(eng::Node* parent, const std::string& frame, eng::Vec2 at, int z, int tag) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    parent->addChild(sprite, z, tag);
    return sprite;
}

eng::SkeletonAnimation* addSkeletonChild(eng::Node* parent, const std::string& skel, const std::string& atlas,
                                         eng::Vec2 at, int z, int tag) {
    eng::SkeletonAnimation* skeleton = eng::SkeletonAnimation::createWithFile(skel, atlas);
    skeleton->setPosition(at);
    parent->addChild(skeleton, z, tag);
    return skeleton;
}

}  // namespace

// --- level settings -------------------------------------------------------------------------------

void BoardLayerImpl::loadBoardSettings(int levelIndex) {
    // The settings are numbered from one, so index 0 reads level 1.
    const LevelSettings settings = LevelSettings::read(levelIndex + 1);
    // This replaces the shot count that initLevelState took from the table header: 20 in the
    // settings gives 25 shots.
    remainingBubbleCount_ = settings.remainCount + 5;
    startShotCount_ = settings.remainCount + 5;
    // The shorter of the two lengths limits the copy; scores without a value in the settings keep
    // what they held.
    for (size_t i = 0; i < settings.stars.size() && i < starScores_.size(); ++i)
        starScores_[i] = settings.stars[i];
    for (size_t i = 0; i < settings.fills.size() && i < meterFills_.size(); ++i) {
        meterFills_[i] = static_cast<float>(settings.fills[i]);
    }
    // Cleared first so that a short script ends in zeros, which the readers of the table take as
    // "no colour scripted".
    for (auto& row : shotOrderTable_) row.fill(0);
    for (int k = 0; k < LevelSettings::kScriptCount; ++k) {
        // A script longer than its row keeps its first 500 colours.
        const std::vector<int>& script = settings.scripts[k];
        std::copy_n(script.begin(), std::min<size_t>(script.size(), kScriptLength),
                    shotOrderTable_[k].begin());
    }
}

// A 0 means either a place outside the table or a slot without a scripted colour; the caller
// cannot tell them apart.
int BoardLayerImpl::getShotOrderEntry(int row, int index) const {
    if (row < 0 || row >= kScriptRows || index < 0 || index >= kScriptLength) return 0;
    return shotOrderTable_[row][index];
}

// --- level state ----------------------------------------------------------------------------------

void BoardLayerImpl::initLevelState(int levelIndex) {
    const bool tall = isTallScreen();
    levelWon_ = false;
    guideShown_ = false;
    fixedColourLevel_ = false;
    startRowCount_ = tall ? 12 : 10;
    specialTurnPause_ = 0.1f;
    superSightOn_ = true;
    std::copy(std::begin(kCounterStart), std::end(kCounterStart), counterStartValues_.begin());
    // Cleared before the build, because addCounterParts switches kinds on while it places their
    // bubbles.
    counters_->kindLive.fill(false);

    hasPlayed = false;
    streakCoinsCount = 0;

    // The mascot kind changes every seven levels and cycles through 1 to 5: index 0 gives 1, index
    // 7 gives 2, index 34 gives 5 and index 35 gives 1 again.
    tolboKind_ = (levelIndex / 7) % 5 + 1;
    setStoredInt(kKeyTolboType, tolboKind_);
    setStoredBool(kKeyUseTool, false);
    setStoredBool(kKeyStatistics, false);

    colourList_.fill(0);
    remainingBubbleCount_ = LevelTable::headerCell(levelIndex, kHeaderShots);
    rescueTargetCount_ = LevelTable::headerCell(levelIndex, kHeaderRescueTargets);
    firstShotColour_ = LevelTable::headerCell(levelIndex, kHeaderFirstShot);
    secondShotColour_ = LevelTable::headerCell(levelIndex, kHeaderSecondShot);
    rowParityFlag_ = LevelTable::headerCell(levelIndex, kHeaderRowParity) != 0;

    // Comes after the header reads because it overrides the shot count, and before the script
    // lookup because it fills shotOrderTable_.
    loadBoardSettings(levelIndex);
    // Sets attemptNumber_, which picks the script row below.
    countAttempt();

    shotOrderIndex_ = 0;
    // Attempts count from one and rows from zero, so the third attempt plays row 2.
    const auto& script = shotOrderTable_[attemptNumber_ - 1];
    // A first entry other than 0 means that this attempt has a script. Its first two colours
    // replace the header's, and the index moves past them so that the shooter does not deal them
    // twice.
    if (script[0] != 0) {
        firstShotColour_ = script[0];
        secondShotColour_ = script[1];
        shotOrderIndex_ = 2;
    }

    makeRescueOrder();
    initRowCountFromLevel(levelIndex);
    // Replaces the 10 or 12 set above with the rows that the level uses.
    startRowCount_ = rowsInUse_;
    // Must run before dealScriptColours and the build, since randomLevelColour draws from the list
    // and the count set here.
    collectLevelColours(colourList_.data());
    startBoardTypeCount_ = boardTypeCount_;
    dealScriptColours();
    fixedColourLevel_ = levelIndex == kFixedColourLevelIndex;

    notifyShotsLeft();
    // Must run before the cells are built, because addCannonBase reads these flags to show or hide
    // the glow.
    initCannonKinds();
    enableBoardTouch();
}

void BoardLayerImpl::countAttempt() {
    const int plays = getStoredInt(kKeyPlayTimes, 0) + 1;
    setStoredInt(kKeyPlayTimes, plays);
    const int levelId = LevelConfig::level();
    // Levels from 500 on send nothing. The event name groups fifty levels and the parameter holds
    // level and play count: the third play of level 120 sends "a_enter_play_times2" with "120@3",
    // and level 7 is written as 007.
    if (levelId < kAnalyticsLevelLimit) {
        char params[32];
        std::snprintf(params, sizeof params, "%03d@%d", levelId, plays);
        sendAnalyticsEvent("a_enter_play_times" + std::to_string(levelId / 50), params);
    }
    // Play 189 is attempt 189, and from play 190 on the attempt stays 1 while the stored count
    // keeps rising. The lower bound of 1 keeps the row index attemptNumber_ - 1 from going
    // negative if the stored count was negative.
    attemptNumber_ = plays >= kAttemptWrap ? 1 : std::max(plays, 1);
}

// Without a script for this attempt the first two shooter colours are dealt from the level's colours and
// written into the script row, which the shooter then continues.
void BoardLayerImpl::dealScriptColours() {
    auto& script = shotOrderTable_[attemptNumber_ - 1];
    // Leaves the row alone when the next slot already holds a colour or when there is no room for
    // two.
    if (shotOrderIndex_ + 1 >= kScriptLength || script[shotOrderIndex_] != 0) return;
    // Stored in the row as well as in the field, so the table and the shooter agree. Starting at
    // index 0, slots 0 and 1 are filled and the index ends at 2.
    firstShotColour_ = script[shotOrderIndex_] = randomLevelColour();
    secondShotColour_ = script[shotOrderIndex_ + 1] = randomLevelColour();
    shotOrderIndex_ += 2;
}

void BoardLayerImpl::makeRescueOrder() {
    const int n = std::clamp(rescueTargetCount_, 0, RescuePart::kMaxRescueTargets);
    // Sized to the clamped count, so a level without targets leaves an empty order.
    rescueOrder_.assign(n, 0);
    if (n == 0) return;
    pickDistinctRandoms(rescueOrder_.data(), n, n + 1);
    // The first freed mascot takes seat 1 or 2; swapped in only when the order holds that seat.
    const int wanted = (lrand48() % 2) ? 2 : 1;
    const auto it = std::find(rescueOrder_.begin(), rescueOrder_.end(), wanted);
    // A swap keeps the numbers distinct. With the order 3, 1, 2 and a wanted seat of 2 the result
    // is 2, 1, 3. With a single target, a wanted seat of 2 is not found and the order stays as it
    // is.
    if (it != rescueOrder_.end()) std::iter_swap(rescueOrder_.begin(), it);
}

// Lists the distinct plain colours in reading order, row by row, and stops at six; unused slots
// stay 0. The list must have room for six entries. It reads the table through level_, so it works
// before any bubble exists.
void BoardLayerImpl::collectLevelColours(int* list) {
    int count = 0;
    std::fill(list, list + 6, 0);
    for (int row = 0; row < kRows && count < 6; ++row) {
        for (int column = 0; column < kColumns && count < 6; ++column) {
            const int code = LevelTable::cell(level_, kLevelKindPlane, row, column);
            // The search covers the entries found so far; reaching their end means that the colour
            // is new.
            if (isPlainColour(code) && std::find(list, list + count, code) == list + count)
                list[count++] = code;
        }
    }
    boardTypeCount_ = count;
}

BubbleType BoardLayerImpl::randomLevelColour() const {
    // A level without plain colours in its layout still deals a real colour.
    return boardTypeCount_ > 0 ? colourList_[randomColourSlot()] : kKindRed;
}

void BoardLayerImpl::initCannonKinds() {
    struct SlowCannons {
        std::initializer_list<int> levels;
        std::initializer_list<int> kinds;
    };
    // Levels whose cannons of these kinds fire every other turn.
    static const SlowCannons kSlow[] = {
        {{360}, {80, 83, 84}},
        {{361}, {83}},
        {{363, 555, 1150}, {79, 81}},
        {{365, 403, 531}, {79}},
        {{366}, {80, 82}},
        {{383, 477}, {82}},
        {{387, 439}, {79, 80, 81}},
        {{393}, {79, 80, 82}},
        {{396, 940}, {81}},
        {{412}, {80, 83}},
        {{415, 497}, {80, 81}},
        {{441, 627, 711}, {79, 80, 81, 82, 83}},
        {{517}, {82, 83}},
        {{527}, {79, 83, 84}},
        {{753, 1098}, {79, 80, 81, 82}},
        {{838}, {79, 80, 81, 82, 83, 84}},
        {{915}, {81, 82, 83, 84}},
        {{985}, {80}},
        {{1013}, {79, 80, 83}},
        {{1138}, {84}},
    };
    // Kinds start active, and the list below switches some off.
    cannonKindActive_.fill(true);
    // The numbers are compared with level_, the zero-based index, so 360 means level 361. On that
    // board the flags of kinds 80, 83 and 84 go off and the other cannons stay active.
    for (const SlowCannons& entry : kSlow) {
        if (std::find(entry.levels.begin(), entry.levels.end(), level_) == entry.levels.end()) continue;
        for (int kind : entry.kinds) {
            const int cannon = traitsOf(kind).cannon;
            if (cannon >= 0) cannonKindActive_[cannon] = false;
        }
    }
}

bool BoardLayerImpl::isCannonKindActive(BubbleType kind) const {
    const int cannon = traitsOf(kind).cannon;
    // A kind that is not a cannon counts as active.
    return cannon >= 0 ? cannonKindActive_[cannon] : true;
}

int BoardLayerImpl::getCounterStartValue(BubbleType kind) const {
    const int counter = traitsOf(kind).counter;
    // A kind without a counter gives 0.
    return counter >= 0 ? counterStartValues_[counter] : 0;
}

bool BoardLayerImpl::isCounterKindLive(BubbleType kind) const {
    const int counter = traitsOf(kind).counter;
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    return counter >= 0 && counters_->kindLive[static_cast<std::size_t>(counter)];
}

const std::array<int, 6>& BoardLayerImpl::getQuestionMarkColours(int q) const {
    // An id out of range gets the nearest list instead of reading outside the array. The result
    // refers to the board's own list, so it must not be kept longer than the board.
    return questionMarkColours_[std::clamp(q, 0, kMaxQuestionMarks - 1)];
}

// --- building the board ---------------------------------------------------------------------------

void BoardLayerImpl::buildBoardFromLevel(int levelIndex) {
    // Gives each part its board pointer and its reusable nodes before a cell is placed; placing a
    // cell already calls into the counter, rescue and effects parts.
    for (BoardPart* part : partList_) part->attach(*this);
    // Comes before the cell loop, since a rescue cell hands its nodes to this part through
    // placeTarget.
    rescue_->configure(rescueTargetCount_, rescueOrder_, tolboKind_, RescuePart::saveSkeletonFile(tolboKind_),
                       RescuePart::saveAtlasFile(tolboKind_));
    introRunning_ = true;
    createReusableNodes();

    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        // Top to bottom and left to right is required: sameCodeNeighbourKind copies from the cells
        // above and to the left, which must exist by then.
        for (int column = 0; column < kColumns; ++column) placeCell(levelIndex, row, column);
    }
    placeQuestionMarks(levelIndex);
    placeCovers();
    buildGearsFromLevel(levelIndex);

    // Chosen before the onBuilt loop, because the parts may expect the random targets to be drawn
    // by then.
    if (preLevelSelected_[BoardStart::kStartBombSlot]) chooseStartBombCells();
    for (BoardPart* part : partList_) part->onBuilt();

    ceilingBar_ = eng::Sprite::createWithSpriteFrameName("con_when_league.png");
    addChild(ceilingBar_, 2);
    ceilingBar_->setVisible(true);
    placeCeilingBar(ceilingBar_);

    runIntro();
    // The wait grows with the rows: 10 rows give 1.2 seconds.
    pendingEffectDelay_ = 0.2f + 0.1f * static_cast<float>(rowsInUse_);
}

void BoardLayerImpl::createReusableNodes() {
    // Enough blast looks and cell flashes for the widest band, so that a band makes no sprites.
    lookPool_.fill(this, kBlastLookZ, kBlankFrame, kLookPoolSize, kLookPoolSize);
    flashPool_.fill(this, kFlashZ, kBlankFrame, kFlashPoolSize, kFlashPoolReserve);
    blastLooks_ = eng::RefPtr<BlastLooks>(BlastLooks::create(kLookPoolSize + kFlashPoolReserve));
    labelPool_.reserve(400);
    for (int i = 0; i < 400; ++i) {
        eng::Label* label = eng::Label::createWithBMFont("jacket/hand_her.fnt", "10");
        label->setVisible(false);
        // The labels stay hidden children of the layer until needed, at z 120, above the pooled
        // sprites at 110.
        addChild(label, 120);
        labelPool_.push_back(label);
    }
    spritePool_.reserve(200);
    for (int i = 0; i < 200; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(kBlankFrame);
        sprite->setVisible(false);
        addChild(sprite, 110);
        spritePool_.push_back(sprite);
    }
    // The vectors hold bare pointers; the markers belong to the layer as its children.
    auto makeMarkers = [this](std::vector<eng::Sprite*>& markers, int n) {
        for (int i = 0; i < n; ++i) {
            eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName("pit_compi_queue.png");
            addSpriteChild(marker, "pot_filte_butter.png", eng::Vec2(30, 30), 0, -1);
            marker->setVisible(false);
            addChild(marker, 1);
            markers.push_back(marker);
        }
    };
    makeMarkers(queueMarkers_, 12);
    makeMarkers(queueMarkersSmall_, 7);

    shooterBase_ = eng::Sprite::createWithSpriteFrameName("WSDL/exercise/toro_functor.png");
    shooterGlow_ = eng::Sprite::createWithSpriteFrameName("WSDL/exercise/toro_transparent.png");
    for (eng::Sprite* s : {shooterBase_, shooterGlow_}) {
        // init copies the slots from the start data before the build, so the first slot is already
        // known here.
        s->setPosition(shooterSlots_[0]);
        s->setVisible(false);
        addChild(s);
    }
    landingMarker_ = eng::Sprite::createWithSpriteFrameName("ree_marry_cache.png");
    landingMarker_->setScale(1.3f);
    landingMarker_->setVisible(false);
    addChild(landingMarker_, 2);
    // Hidden until aiming places it.
    aimArrow_ = eng::Sprite::createWithSpriteFrameName("old_machi_re_direction.png");
    // Rotation turns the picture about the middle of its edge and not its centre, so that edge
    // stays on the aiming point at any angle.
    aimArrow_->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    aimArrow_->setRotation(180);
    aimArrow_->setPosition(30, 30);
    aimArrow_->setVisible(false);
    addChild(aimArrow_, 2);

    const std::string hintLayout = getNameTableEntry(2136);
    swapHint_ = eng::LayoutLoader::createNode(hintLayout);
    swapHint_->setVisible(false);
    addChild(swapHint_, 2);
    // A layout without a timeline leaves the hint still; otherwise it loops over frames 0 to 240.
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(hintLayout)) {
        swapHint_->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 240, true);
    }
    if (eng::Node* shown = swapHint_->getChildByName(getNameTableEntry(2138))) shown->setVisible(true);
    if (eng::Node* hidden = swapHint_->getChildByName(getNameTableEntry(2139))) hidden->setVisible(false);
}

// --- one cell -------------------------------------------------------------------------------------

BubbleType BoardLayerImpl::sameCodeNeighbourKind(int levelIndex, int row, int column, int signFlag,
                                                 int code) const {
    // Each later match wins: the cell above, then the upper diagonal, then the left neighbour. A
    // neighbour outside the grid never matches.
    const GridCell looks[3] = {
        {row - 1, column}, {row - 1, signFlag == 1 ? column - 1 : column + 1}, {row, column - 1}};
    // 0 stands for "no match", which sends cellColour to its fallback.
    BubbleType kind = 0;
    // In an unshifted row (flag 1), cell (4, 3) looks at (3, 3), (3, 2) and (4, 2); in a shifted
    // row the diagonal is (3, 4). If the cell above has type 2 and the left one type 5, both with
    // this code, the result is 5.
    for (const GridCell& n : looks) {
        const Bubble* bubble = bubbleAt(n.row, n.column);
        // The codes are compared in the table because a built bubble holds its final colour and no
        // longer its group code.
        if (bubble && LevelTable::cell(levelIndex, kLevelKindPlane, n.row, n.column) == code)
            kind = bubble->getType();
    }
    return kind;
}

BubbleType BoardLayerImpl::cellColour(int levelIndex, int row, int column, int code, int sel, bool& fromSel) {
    const CodeFamily family = codeFamilyOf(code);
    // Tells placeCell that plane 2 decided the colour, or that the code is a lock or chain. Such a
    // cell gets no overlay from addPlaneThreeOverlay and does not join the candidate cells.
    fromSel = family == CodeFamily::kOverlayCode || sel != 0;
    if (fromSel) {
        // A lock or chain code without a colour of its own is dealt one rather than left invisible.
        if (isColourSelector(sel) || sel == 0) return randomLevelColour();
        // A selector outside the random set is the bubble type itself, whatever the kind code
        // says: selector 3 gives type 3.
        return sel;
    }
    switch (family) {
        case CodeFamily::kRandomColour:
            return randomLevelColour();
        case CodeFamily::kNeutral:
            return levelIndex == kNoTwinkleLevelIndex ? randomLevelColour() : kKindNeutral;
        case CodeFamily::kGroupColour: {
            if (groupCodeGoesRandom(levelIndex, code)) return randomLevelColour();
            const BubbleType copied = sameCodeNeighbourKind(levelIndex, row, column, rowSignFlag(row), code);
            // The first cell of a group finds no match and picks a colour; later cells that touch
            // it copy that choice.
            if (copied != 0) return copied;
            if (boardTypeCount_ <= 0) return kKindRed;
            // With three level colours the pick is 4, 1 or 2. collectLevelColours stops at six, so
            // the index stays within the table.
            return kGroupFallback[lrand48() % boardTypeCount_];
        }
        default:
            // Reached by kOwnKind: placeCell returns early for empty and question-mark cells, and
            // lock and chain codes leave through the branch above.
            return code;
    }
}

void BoardLayerImpl::placeCell(int levelIndex, int row, int column) {
    // Reset before the early return below, so that empty and question-mark cells also end up with
    // clean planes.
    cannonGrid_[row][column] = 0;
    coverGrid_[row][column] = 0;
    toggleGrid_[row][column] = 0;
    leafGrid_[row][column] = 0;
    leafCoverGrid_[row][column] = 0;
    counters_->setValue(row, column, 0);

    const int code = LevelTable::cell(levelIndex, kLevelKindPlane, row, column);
    const CodeFamily family = codeFamilyOf(code);
    // A question mark's cell stays empty during this pass, so neighbours cannot copy a colour from
    // it.
    if (family == CodeFamily::kEmpty || family == CodeFamily::kQuestionMark) return;
    const int sel = LevelTable::cell(levelIndex, kLevelColourPlane, row, column);
    const int ov = LevelTable::cell(levelIndex, kLevelOverlayPlane, row, column);

    bool fromSel = false;
    const BubbleType kind = cellColour(levelIndex, row, column, code, sel, fromSel);
    Bubble* bubble = Bubble::initWithType(kind);

    if (family == CodeFamily::kOverlayCode) {
        // The main code is kept as the overlay, because the bubble's type now holds its colour.
        bubble->setOverlayType(code);
        addOverlayCodeSprite(bubble, code);
    }
    if (family == CodeFamily::kNeutral && !fromSel && kind == kKindNeutral)
        addTwinkleStar(bubble, centreOf(bubble));
    if (traitsOf(kind).isCannon()) addCannonBase(bubble);

    // Applies to this group of overlays; addLateOverlay further down runs for cells with a plane 2
    // colour too.
    if (!fromSel) {
        addPlaneThreeOverlay(bubble, row, column, ov);
        const bool noOverlay = ov == 0 || isIgnoredOverlay(ov);
        // The pool for random targets takes cells with a plain colour and no overlay that has an
        // effect. Cells of the random-colour family are left out even though they end up plain.
        if (noOverlay && family != CodeFamily::kRandomColour && isPlainColour(kind)) {
            // The column goes first here, the reverse of the grid's index order.
            candidateCells_.push_back(BoardCellRef::create(column, row));
        }
    }
    // Must come before addLateOverlay, which looks the mask up and changes its picture.
    addMaskChild(bubble);
    if (isCounterBubble(bubble)) addCounterParts(bubble, row, column);
    addLateOverlay(bubble, row, column, ov);
    if (kind == kKindLeaf) {
        const eng::Size size = bubble->getContentSize();
        eng::ParticleSystem* leafGlow = eng::ParticleSystem::create("by/tlf_kit_tired.plist");
        leafGlow->setPosition(size.width / 2, 93);
        leafGlow->setVisible(false);
        bubble->addChild(leafGlow, 100, 117);
        leafGrid_[row][column] = 1;
        hasLeaves_ = true;
    }
    // Once a cell has set one of these flags, later cells cannot clear it.
    hasClouds_ = hasClouds_ || kind == kKindCloud;
    hasToggleBubbles_ = hasToggleBubbles_ || kind == 85 || kind == 86;
    hasCovers_ = hasCovers_ || isCoveredBubble(bubble);

    bubble->setFlag(rowSignFlag(row) != 0);
    addChild(bubble, kBubbleZ);
    // The cell is taken before the bubble has slid into place, so later cells and passes already
    // find it.
    grid_[row][column] = bubble;
    flyInToCell(bubble, row, column);
}

void BoardLayerImpl::addOverlayCodeSprite(Bubble* bubble, int code) {
    // The sprite's tag is the code itself, so it can be found from the bubble's overlay type. The
    // rotation lets codes share one picture in different directions.
    const KindTraits& overlay = overlayTraitsOf(code);
    eng::Sprite* sprite = addSpriteChild(
        bubble, frameWithNumber("sin_proje_noisy", overlay.pictureNumber(code)), centreOf(bubble), 1, code);
    if (overlay.turn != PictureTurn::kNone) sprite->setRotation(overlay.turnDegrees());
}

void BoardLayerImpl::addTwinkleStar(Bubble* bubble, eng::Vec2 point) {
    eng::Sprite* star = addSpriteChild(bubble, "star.png", point, 0, -1);
    star->setScale(0);
    // Between 2.0 and 3.95 seconds, drawn once per star, so that the stars of a board do not all
    // blink together.
    const float rest = 2.0f + static_cast<float>(lrand48() % 40) / 20.0f;
    // Runs at the start of each round while the star has scale 0, so the jump to a new spot is not
    // seen. The spot lies at x 10 to 49 and y 10 to 59; the point passed in is just the first
    // position.
    auto replace = eng::CallFuncN::create([](eng::Node* node) {
        node->setScale(0);
        node->setPosition(static_cast<float>(10 + lrand48() % 40), static_cast<float>(10 + lrand48() % 50));
        node->setVisible(true);
    });
    star->runAction(eng::RepeatForever::create(
        eng::Sequence::create(replace, eng::ScaleTo::create(0.2, 1.0f), eng::DelayTime::create(0.15),
                              eng::ScaleTo::create(0.1, 0.0f), eng::DelayTime::create(rest))));
}

void BoardLayerImpl::addCannonBase(Bubble* bubble) {
    eng::Sprite* base = addSpriteChild(bubble, "pro_spiri_surfer.png", centreOf(bubble), 100, 99);
    eng::ParticleSystem* glow = eng::ParticleSystem::create("by/tlf_fat_castle.plist");
    glow->setPosition(68, 57);
    // Cannons that fire only every other turn start without their glow.
    glow->setVisible(isCannonKindActive(bubble->getType()));
    // The glow hangs on the base and not on the bubble, so reaching it takes two lookups, each
    // with tag 99.
    base->addChild(glow, 100, 99);
    hasCannons_ = true;
}

// Returns false and leaves the bubble's overlay type untouched for values that it does not handle;
// toggles, dice and lanterns are left to addLateOverlay.
bool BoardLayerImpl::addPlaneThreeOverlay(Bubble* bubble, int row, int column, int ov) {
    const eng::Size size = bubble->getContentSize();
    const eng::Vec2 centre = centreOf(bubble);
    switch (ov) {
        case kOverlayCageClosed:
        case kOverlayCageOpen: {
            eng::SkeletonAnimation* cage =
                addSkeletonChild(bubble, "hon_beautiful/hon_vendor/prop1.skel",
                                 "hon_beautiful/hon_vendor/prop1.atlas", centre, 1, 90);
            cage->setAnimation(0, ov == kOverlayCageClosed ? "oppen1" : "oppen2", true);
            break;
        }
        case kOverlayShotTargetMinusTwo:
            addSpriteChild(bubble, "BadboonBubble.png", eng::Vec2(size.width / 2 + 0.5f, size.height / 2 - 1),
                           1, 15);
            break;
        case kOverlayShotTargetPlusTwo:
            addSpriteChild(bubble, "exe_retur_disk.png", centre, 1, 16);
            break;
        case kOverlayRock: {
            eng::Sprite* rock = addSpriteChild(bubble, "tax_unqua_right.png",
                                               eng::Vec2(size.width / 2, size.height / 2 - 1), 1, 124);
            rock->setScale(1.05f);
            eng::Animation* fly = eng::Animation::create();
            for (int i = 1; i <= 4; ++i) fly->addSpriteFrameWithName(frameWithNumber("Nat_const_fly", i));
            fly->setDelayPerUnit(0.1f);
            eng::Animate* forward = eng::Animate::create(fly);
            // Four frames at 0.1 seconds forward, a rest of 1 second, the same backward and
            // another rest: one round takes 2.8 seconds.
            rock->runAction(eng::RepeatForever::create(eng::Sequence::create(
                forward, eng::DelayTime::create(1.0), forward->reverse(), eng::DelayTime::create(1.0))));
            break;
        }
        case kOverlayMeterCharge:
            addSpriteChild(bubble, "con_data__waikiki.png", centre, 1, 63);
            break;
        case kOverlayLeafCover:
            addSpriteChild(bubble, "ser_toron_yours.png", eng::Vec2(14, 33), 1, 190);
            addSpriteChild(bubble, "sea_refre_GAC.png", eng::Vec2(46, 27), 1, 191);
            // Noted in the plane as well, since isLeafCovered reads the plane and not the bubble's
            // overlay.
            leafCoverGrid_[row][column] = 1;
            break;
        case kOverlayRescueTarget:
            addRescueTarget(bubble, row, column);
            break;
        default:
            return false;
    }
    bubble->setOverlayType(ov);
    return true;
}

void BoardLayerImpl::addRescueTarget(Bubble* bubble, int row, int column) {
    // The bubble's own picture goes blank and the skeletons below take over, but its type stays,
    // so the cell keeps its colour.
    bubble->setSpriteFrame(kBlankFrame);
    const eng::Vec2 cell = cellToPosition(row, column);

    Bubble* holder = Bubble::initWithType(kKindRescueHolder);
    holder->setPosition(cell);
    holder->setVisible(false);
    // The mascot's holder and the marker hang on the layer, not on the bubble, so they do not
    // depend on it when it pops. Both stay hidden here and are handed to the rescue part.
    addChild(holder, 151);
    eng::SkeletonAnimation* skeleton =
        addSkeletonChild(holder, RescuePart::saveSkeletonFile(tolboKind_),
                         RescuePart::saveAtlasFile(tolboKind_), centreOf(holder), 0, tolboKind_);

    eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName("yip_advan_prime.png");
    marker->setPosition(cell);
    marker->setVisible(false);
    addChild(marker, 150);
    rescue_->placeTarget(row, column, holder, skeleton, marker);

    const eng::Vec2 at = centreOf(bubble) - eng::Vec2(0, 3);
    // The file is chosen by colour: type 3 loads bubble_3 with its two endings.
    const std::string shell = "hon_beautiful/hon_spirit/bubble_" + std::to_string(bubble->getType());
    eng::SkeletonAnimation* first = addSkeletonChild(bubble, shell + ".skel", shell + ".atlas", at, 1, 521);
    // The shell shows the colour of the bubble it takes the place of.
    const eng::Rgba colour =
        eng::ProceduralArt::parseColor(std::to_string(bubble->getType()), eng::Rgba(1, 1, 1));
    // Turns a channel of 0 to 1 into 0 to 255, rounded: 0.5 gives 128. The clamp keeps values
    // outside the range from wrapping round in the byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    first->setSlotColor("shell", eng::Color4B(byte(colour.r), byte(colour.g), byte(colour.b), 255));
    eng::SkeletonAnimation* second = addSkeletonChild(bubble, RescuePart::bubbleSkeletonFile(tolboKind_),
                                                      RescuePart::popAtlasFile(tolboKind_), at, 1, 52);
    eng::SkeletonAnimation* third =
        addSkeletonChild(bubble, "hon_beautiful/hon_spirit/skeletonBubble.skel",
                         "hon_beautiful/hon_spirit/skeletonBubble.atlas", at, 1, 522);
    bubble->runMascotPopStates(first, second, third, bubble->getType());
}

void BoardLayerImpl::addMaskChild(Bubble* bubble) {
    const bool cannon = isUnmatchableBubble(bubble);
    // Unmatchable bubbles get their own mask picture, with a centre shifted to fit it. The mask
    // starts hidden.
    eng::Sprite* mask = addSpriteChild(bubble, cannon ? "hie_empty_side.png" : "wor_honol_borrow.png",
                                       cannon ? eng::Vec2(32, 36) : eng::Vec2(30, 30), kMaskZ, kMaskTag);
    mask->setVisible(false);
}

void BoardLayerImpl::addCounterParts(Bubble* bubble, int row, int column) {
    const BubbleType kind = bubble->getType();
    const int start = getCounterStartValue(kind);
    // The part's value and the label below start from the same number and have to be changed
    // together.
    counters_->setValue(row, column, start);
    hasCounters_ = true;

    eng::Label* number = eng::Label::createWithCharMap("sig_path.png", 19, 28, '0');
    number->setString(std::to_string(start));
    number->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    number->setPosition(32, 27.5f);
    number->setColor(eng::Color3B(135, 124, 100));
    // The label's tag is the bubble's kind, so whoever updates the number finds it by the type.
    bubble->addChild(number, kMaskZ, kind);

    eng::Sprite* grey = addSpriteChild(bubble, "wor_honol_borrow.png", eng::Vec2(31, 27), kMaskZ, 131);
    grey->setScale(0.7f);
    grey->setColor(eng::Color3B(110, 110, 110));
    grey->setVisible(false);

    eng::ParticleSystem* spark = eng::ParticleSystem::create("by/tlf_cha_all.plist");
    spark->setPosition(58, 55);
    spark->setVisible(false);
    bubble->addChild(spark, kMaskZ, 132);

    // Counters near the bottom of the level count from the first turn on.
    if (row > lastFilledRow_ - 8) {
        // With 20 as the last filled row, rows from 13 on qualify; in a level whose last row is 7
        // or less, every row does.
        spark->setVisible(true);
        number->setColor(eng::Color3B(255, 255, 255));
        // One such bubble makes its whole kind live, while the spark and the white digits are
        // switched on for this bubble alone.
        counters_->kindLive[static_cast<std::size_t>(traitsOf(kind).counter)] = true;
    }
}

void BoardLayerImpl::addLateOverlay(Bubble* bubble, int row, int column, int ov) {
    // The mask must already be on the bubble: toggles, dice and lanterns each swap its picture and
    // move it to fit their own shape.
    eng::Sprite* mask = static_cast<eng::Sprite*>(bubble->getChildByTag(kMaskTag));
    const BubbleType kind = bubble->getType();
    switch (ov) {
        case kOverlayToggleSolid:
        case kOverlayToggleGhost:
            bubble->setOverlayType(ov);
            bubble->setSpriteFrame(frameWithNumber("sin_proje_noisy131_", kind));
            // The ghost state differs from the solid one by its opacity alone; both use the same
            // picture.
            if (ov == kOverlayToggleGhost) bubble->setOpacity(140);
            // The plane keeps the overlay value and not a plain 1, so that solid and ghost can be
            // told apart.
            toggleGrid_[row][column] = static_cast<std::uint8_t>(ov);
            mask->setSpriteFrame("dri_honey_beautiful.png");
            mask->setPosition(36, 38);
            hasToggleOverlays_ = true;
            break;
        case kOverlayDice: {
            // The skeleton shows the colour instead of the bubble's picture; the type still holds
            // it.
            bubble->setSpriteFrame(kBlankFrame);
            bubble->setOverlayType(ov);
            eng::SkeletonAnimation* dice =
                addSkeletonChild(bubble, "hon_beautiful/hon_nut/dice.skel",
                                 "hon_beautiful/hon_nut/dice.atlas", centreOf(bubble), 98, 133);
            showDiceColourStill(dice, kind);
            mask->setSpriteFrame("sin_proje_noisyblack3.png");
            mask->setPosition(28.5f, 29.5f);
            break;
        }
        case kOverlayLantern: {
            bubble->setOverlayType(ov);
            bubble->setSpriteFrame(frameWithNumber("sin_proje_noisy134_", kind));
            // The moves of -5, +10 and -5 add up to zero and the scale returns to 1, so the
            // lantern sways without drifting from its cell. One round takes 2.8 seconds.
            bubble->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::Spawn::create(eng::MoveBy::create(0.7, eng::Vec2(0, -5)),
                                                         eng::ScaleTo::create(0.7, 0.98f)),
                                      eng::Spawn::create(eng::MoveBy::create(1.4, eng::Vec2(0, 10)),
                                                         eng::ScaleTo::create(1.4, 1.02f)),
                                      eng::Spawn::create(eng::MoveBy::create(0.7, eng::Vec2(0, -5)),
                                                         eng::ScaleTo::create(0.7, 1.0f)))));
            const eng::ValueMap pop = effects_->getColourPopPlist(kind);
            // Two emitters share one definition: the first glows from the start, the second waits
            // hidden under tag 919.
            for (int i = 0; i < 2; ++i) {
                eng::ParticleSystem* light = eng::ParticleSystem::create(pop);
                light->setPosition(30, 10);
                if (i == 1) {
                    light->setVisible(false);
                    light->setTag(919);
                }
                bubble->addChild(light, 100);
            }
            mask->setSpriteFrame("sin_proje_noisy134_black.png");
            mask->setPosition(29, 31);
            hasLanterns_ = true;
            break;
        }
        default:
            break;
    }
}

// --- second pass ----------------------------------------------------------------------------------

void BoardLayerImpl::placeQuestionMarks(int levelIndex) {
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The same code that codeFamilyOf maps to kQuestionMark, so these are cells that
            // placeCell left empty.
            if (LevelTable::cell(levelIndex, kLevelKindPlane, row, column) != 27) continue;
            Bubble* bubble = nullptr;
            if (questionMarkCount_ < kMaxQuestionMarks) {
                const int q = questionMarkCount_++;
                scanBoardColours();
                int order[6] = {};
                // Yields distinct numbers from 1 up to the colour count, which is why 1 is taken
                // off below.
                const int n = pickDistinctRandoms(order, boardTypeCount_, boardTypeCount_ + 1);
                auto& list = questionMarkColours_[q];
                list.fill(0);
                // With three colours and the order 2, 3, 1 the cycle holds the second, third and
                // first level colour, followed by zeros.
                for (int i = 0; i < n; ++i) list[i] = colourList_[order[i] - 1];
                // The bubble starts as the first colour of its own cycle, and the id set below
                // leads back to that list.
                bubble = Bubble::initWithType(list[0]);
                bubble->setQuestionMark(true);
                bubble->setQuestionMarkId(q);
                const eng::Size size = bubble->getContentSize();
                addSpriteChild(bubble, "for_short_thanksgiving.png",
                               eng::Vec2(size.width / 2 - 1, size.height / 2 + 0.5f), 1, 102);
                addSpriteChild(bubble, "saf_poll_space.png", centreOf(bubble), 1, 103)->setVisible(false);
                hasQuestionMarks_ = true;
            } else {
                // The colour lists are full: further question marks stay plain colours.
                bubble = Bubble::initWithType(randomLevelColour());
            }
            addMaskChild(bubble);
            bubble->setFlag(rowSignFlag(row) != 0);
            addChild(bubble, kBubbleZ);
            grid_[row][column] = bubble;
            flyInToCell(bubble, row, column);
        }
    }
}

void BoardLayerImpl::placeCovers() {
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Read after the cell and question-mark passes, so the bubbles around a cover are
            // already in place when its overlay is made.
            Bubble* bubble = grid_[row][column];
            if (!bubble) continue;
            switch (traitsOf(bubble->getType()).cover) {
                case CoverPiece::kCover74:
                    createCover74Overlay(bubble);
                    break;
                case CoverPiece::kCover78:
                    createCover78Overlay(bubble);
                    break;
                case CoverPiece::kNone:
                    break;
            }
        }
    }
}

}  // namespace qb
