#pragma once

#include <string>
#include <utility>
#include <vector>

#include "eng/base/geometry.h"

// The villa's rules as plain functions over (room, bought count, ...), so that the layer, the villa
// choice, the icons and the tests share one reading of them.
namespace qb::villa {

inline constexpr int kRoomCount = 5;
inline constexpr int kLastRoom = kRoomCount - 1;
inline constexpr int kMaxPieces = 29;

// --- store keys ----------------------------------------------------------------------------------
inline constexpr const char* kStarsKey = "top_star_num";
inline constexpr const char* kMaxRoomKey = "maxPetIndex";
inline constexpr const char* kChosenRoomKey = "villa2InIndex";
inline constexpr const char* kRedDotKey = "show_villa_red_dot";
inline constexpr const char* kShownRoomKey = "petIndex";
inline constexpr const char* kGuideShownKey = "firstClearHouse";
std::string boughtKey(int room);        // "furnitureIndex_%d"
std::string unlockedKey(int room);      // "unlock_pet_%d"
std::string completeKey(int room);      // "complete_pet_%d"
std::string petXKey(int room);          // "villa_game_cat_pos_x_%d"
std::string petYKey(int room);          // "villa_game_cat_pos_y_%d"
std::string collectTimesKey(int room);  // "villaCollectTimes_%d"

// --- the room table --------------------------------------------------------------------------------
int clampRoom(int room);
int piecesOf(int room);
const char* layoutFileOf(int room);
eng::Size pictureSizeOf(int room);
eng::Vec2 layoutOriginOf(int room);
// The stars a piece needs (shown on the buy button) and the stars it takes (one per flying star).
int priceOf(int room);
int takeOf(int room);

// Stored values, clamped to the table when read.
int storedMaxRoom();
int storedBought(int room);
bool isUnlocked(int room);
bool isComplete(int room);

// --- what the room shows ---------------------------------------------------------------------------
// The old piece ("furniture_old_%d") that piece i replaces, or -1.
int oldPieceOf(int room, int piece);
struct Decoration {
    int entry;  // name-table entry of the node
    int tag;    // the piece it belongs to: shown once more pieces than the tag are bought
};
const std::vector<Decoration>& decorationsOf(int room);
bool isPieceVisible(int room, int piece, int bought);
bool isOldPieceVisible(int room, int oldPiece, int bought);
bool isDecorationVisible(int room, int tag, int bought);

// --- the reveal of piece c-1 when the count becomes c ------------------------------------------------
enum class RevealKind { Fade, Pop };
struct Companion {
    std::string node;  // child of the room content, hidden until the count reaches `count`
    int count;
    RevealKind kind;
    float delay;
};
struct RevealPlan {
    RevealKind kind = RevealKind::Fade;
    float popDelay = 0.4f;              // before a pop starts
    std::vector<Companion> companions;  // extra nodes that pop (base scale 1) or fade in with it
    bool fadeOutPiece12 = false;        // room 0, count 14: the sofa of the first stage leaves
    bool hideOldAtOnce = false;         // the old piece disappears after 1 s without fading
    float badgeWait = 1.3f;             // from the reveal to the badge's next place
};
RevealPlan revealOf(int room, int count);
// Every companion of the room (for the layout and for visibility at build).
std::vector<Companion> companionsOf(int room);

// --- the furniture buttons -------------------------------------------------------------------------
inline constexpr int kPetTag = 100;
inline constexpr int kCloseTag = 200;
int badgeTag(int room);  // pieces + 1
int buyTag(int room);    // pieces + 2
int priceTag(int room);  // pieces + 3

enum class TouchAction { None, Buy, NotEnoughStars, OpenConfirm, CloseConfirm };
struct TouchOutcome {
    TouchAction action = TouchAction::None;
    bool confirmOpen = false;
};
// What a released button does, from its tag, the bought count, whether the confirmation is open and
// the stars held.
TouchOutcome reduceFurnitureTouch(int room, int tag, int bought, bool confirmOpen, int stars);
// Whether a press makes the piece react (bounce and tint).
bool pressReacts(int room, int tag);

// --- pan, pet and flight ---------------------------------------------------------------------------
// The room content's position (its top-right corner) kept so the picture covers the screen.
eng::Vec2 clampPan(int room, eng::Vec2 position, eng::Vec2 scale, float designHeight);
eng::Vec2 clampPet(int room, eng::Vec2 position);
// The star flight's two Bezier control points from `start` to `end`.
std::pair<eng::Vec2, eng::Vec2> flightControls(eng::Vec2 start, eng::Vec2 end);

// --- progress ----------------------------------------------------------------------------------------
// Buys one piece of `room`: the count goes up and, when it was the last piece, the room's completion
// is written at once. Returns the new count.
int buyPiece(int room);
// Completion of the highest room: complete, next room unlocked and highest, red dot. Returns true
// when the villa choice is due to play an unlock (rooms 0 to 3).
bool completeRoom(int room);
// A room whose pieces are all bought but that is not complete (an app killed in between) is completed.
bool repairRoom(int room);

// The furniture bar's goal for a room at a collect count; <= 0 means no bar and no gift.
int barGoal(int room, int collectTimes);

}  // namespace qb::villa
