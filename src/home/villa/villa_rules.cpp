/*
 * Holds the villa's room tables and the decisions taken from them: what is visible, how a new
 * piece appears, what a tap does and how progress is stored. Table lookups pass the room through
 * clampRoom, so -1 reads as room 0 and 9 as room 4. Progress is not cached here: it is read from
 * the user store when needed and changed through buyPiece, completeRoom and repairRoom. Pieces are
 * numbered from 0, so count c reveals piece c - 1.
 */
#include "home/villa/villa_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/user_store.h"
#include "formats/name_table.h"

namespace qb::villa {

namespace {
std::string keyOf(const char* prefix, int room) { return prefix + std::to_string(room); }

struct RoomRow {
    int pieces;
    const char* layout;
    float width, height;
    float originY;
};
constexpr std::array<RoomRow, kRoomCount> kRooms{{
    {24, "io_unma_import.csb", 1600, 1584, 0},
    {29, "io_unma_frustrated.csb", 2400, 1584, 0},
    {27, "io_unma_today.csb", 1600, 1584, 0},
    {26, "io_unma_linker.csb", 1600, 1584, 0},
    {26, "io_unma_introspection.csb", 1600, 1484, 50},
}};

// Pieces that take the place of an old piece of the same number.
const std::array<std::vector<int>, kRoomCount> kOldPieces{{
    {0, 1, 2, 3, 5, 6, 7, 8, 9, 12, 14, 16},
    {0, 1, 2, 11, 12},
    {0, 1, 2, 7, 8, 10, 15, 18},
    {0, 1, 2, 4},
    {0, 1, 2},
}};

const std::array<std::vector<Decoration>, kRoomCount> kDecorations{{
    {{781, 3}, {782, 6}, {785, 16}, {786, 19}, {787, 22}},
    {{790, 2}, {781, 3}, {792, 4}, {793, 12}},
    {{790, 2},
     {792, 4},
     {796, 5},
     {797, 6},
     {798, 6},
     {799, 7},
     {800, 7},
     {801, 7},
     {802, 7},
     {803, 9},
     {804, 9},
     {805, 15},
     {806, 17}},
    {{807, 2},
     {810, 2},
     {811, 2},
     {808, 5},
     {812, 5},
     {813, 5},
     {814, 5},
     {809, 7},
     {799, 7},
     {800, 7},
     {801, 7},
     {818, 9},
     {819, 14},
     {820, 14}},
    {{781, 3}, {823, 4}, {824, 4}, {821, 19}, {825, 25}, {826, 25}},
}};

bool contains(std::initializer_list<int> list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

std::string boughtKey(int room) { return keyOf("furnitureIndex_", room); }
std::string unlockedKey(int room) { return keyOf("unlock_pet_", room); }
std::string completeKey(int room) { return keyOf("complete_pet_", room); }
std::string petXKey(int room) { return keyOf("villa_game_cat_pos_x_", room); }
std::string petYKey(int room) { return keyOf("villa_game_cat_pos_y_", room); }
std::string collectTimesKey(int room) { return keyOf("villaCollectTimes_", room); }

int clampRoom(int room) { return std::clamp(room, 0, kLastRoom); }
int piecesOf(int room) { return kRooms[clampRoom(room)].pieces; }
const char* layoutFileOf(int room) { return kRooms[clampRoom(room)].layout; }
eng::Size pictureSizeOf(int room) {
    const RoomRow& r = kRooms[clampRoom(room)];
    return eng::Size(r.width, r.height);
}
eng::Vec2 layoutOriginOf(int room) { return eng::Vec2(0, kRooms[clampRoom(room)].originY); }
int priceOf(int room) { return clampRoom(room) * 3 + 3; }
// The cap matters from room 2 on, where 9 stars are needed and 6 are taken.
int takeOf(int room) { return std::min(priceOf(room), 6); }

int storedMaxRoom() { return clampRoom(getStoredInt(kMaxRoomKey, 0)); }
// A stored count outside the table is pulled in: 40 in room 0 reads as 24, which counts as full.
int storedBought(int room) {
    return std::clamp(getStoredInt(boughtKey(clampRoom(room)), 0), 0, piecesOf(room));
}
bool isUnlocked(int room) { return getStoredBool(unlockedKey(clampRoom(room)), false); }
bool isComplete(int room) { return getStoredBool(completeKey(clampRoom(room)), false); }

// --- what the room shows -------------------------------------------------------------------------

int oldPieceOf(int room, int piece) {
    const std::vector<int>& list = kOldPieces[clampRoom(room)];
    return std::find(list.begin(), list.end(), piece) != list.end() ? piece : -1;
}

const std::vector<Decoration>& decorationsOf(int room) { return kDecorations[clampRoom(room)]; }

bool isPieceVisible(int room, int piece, int bought) {
    if (piece >= bought) return false;
    // Room 0's first sofa makes way for the corner suite.
    if (clampRoom(room) == 0 && piece == 12 && bought > 13) return false;
    return true;
}

// The opposite of the new piece's visibility: old piece 5 of room 0 shows up to count 5 and goes
// at count 6. For an unlisted number oldPieceOf returns -1, and the comparison fails.
bool isOldPieceVisible(int room, int oldPiece, int bought) {
    return oldPieceOf(room, oldPiece) == oldPiece && oldPiece >= bought;
}

// Room 0 shows its decorations from the start, whatever the tag; elsewhere tag 2 means hidden at
// count 2 and shown at 3.
bool isDecorationVisible(int room, int tag, int bought) { return clampRoom(room) == 0 || bought > tag; }

// --- the reveal ----------------------------------------------------------------------------------

std::vector<Companion> companionsOf(int room) {
    // The delays apply to Pop entries; the layer starts a Fade at once, so those carry 0.
    switch (clampRoom(room)) {
        case 0:
            // The bookcase's vase and books come with the eighth piece.
            return {{getNameTableEntry(783), 8, RevealKind::Pop, 1.0f},
                    {getNameTableEntry(784), 8, RevealKind::Pop, 1.0f},
                    {"companion_24", 24, RevealKind::Pop, 0.3f},
                    {"companion_24_2", 24, RevealKind::Pop, 0.5f}};
        case 1:
            return {{"companion_13", 13, RevealKind::Pop, 1.2f}};
        case 3:
            return {{"companion_3", 3, RevealKind::Fade, 0.0f},
                    {"companion_6", 6, RevealKind::Pop, 0.6f},
                    {"companion_8", 8, RevealKind::Fade, 0.0f}};
        case 4:
            return {{"companion_20", 20, RevealKind::Fade, 0.0f}};
        default:
            return {};
    }
}

// Each room has a list of early counts that pop and a threshold above which counts pop; the others
// fade. In room 0, count 11 pops, 13 fades and 19 pops.
RevealPlan revealOf(int room, int c) {
    room = clampRoom(room);
    RevealPlan plan;
    bool pop = false;
    switch (room) {
        case 0:
            pop = contains({11, 12, 15, 16}, c) || c > 18;
            if (c == 15) plan.popDelay = 1.0f;
            // A pop lasts 0.51 s, so one that starts after 1.0 s, as at counts 8 and 15, outlasts
            // the default wait of 1.3 s before the badge moves.
            if (c == 8 || c == 15 || c == 24) plan.badgeWait = 2.0f;
            plan.fadeOutPiece12 = c == 14;
            break;
        case 1:
            pop = contains({8, 13, 14, 16}, c) || c > 16;
            if (c == 13) plan.popDelay = 1.0f;
            break;
        case 2:
            pop = contains({5, 6, 9, 10, 11, 13, 14}, c) || c > 15;
            break;
        case 3:
        case 4: {
            const bool listed = room == 3 ? contains({5, 6, 10, 11, 12, 13, 15}, c)
                                          : contains({6, 8, 9, 10, 11, 12, 13, 15}, c);
            pop = listed || (c > 15 && c != 20);
            break;
        }
    }
    plan.kind = pop ? RevealKind::Pop : RevealKind::Fade;
    for (const Companion& companion : companionsOf(room))
        if (companion.count == c) plan.companions.push_back(companion);
    plan.hideOldAtOnce = room <= 2 ? (c == 1 || c == 2) : c == 1;
    return plan;
}

// --- the furniture buttons -----------------------------------------------------------------------

int badgeTag(int room) { return piecesOf(room) + 1; }
int buyTag(int room) { return piecesOf(room) + 2; }
int priceTag(int room) { return piecesOf(room) + 3; }

// Decides without changing anything; the caller carries out the action. Room 0 has 24 pieces, so
// the badge is tag 25, the buy button 26 and the price 27. Tag 26 with 2 stars gives
// NotEnoughStars and with 3 gives Buy, and both close the confirmation.
TouchOutcome reduceFurnitureTouch(int room, int tag, int bought, bool confirmOpen, int stars) {
    room = clampRoom(room);
    const int n = piecesOf(room);
    TouchOutcome out{TouchAction::None, confirmOpen};
    if (bought >= n) return out;
    // The second tap on the badge buys in the rooms whose badge sits over its own buy button; read as
    // the badge's own tag, so a bought piece that shares the number never buys.
    const bool secondBadgeTap = confirmOpen && tag == n + 1 && (room == 0 || room == 1 || room == 3);
    // Tested before the plain badge case, which the second tap would also match and which would
    // just open the confirmation again, as it does in rooms 2 and 4.
    if (tag == n + 2 || tag == n + 3 || secondBadgeTap) {
        out.confirmOpen = false;
        out.action = stars < priceOf(room) ? TouchAction::NotEnoughStars : TouchAction::Buy;
        return out;
    }
    if (tag == n + 1) return {TouchAction::OpenConfirm, true};
    return {TouchAction::CloseConfirm, false};
}

bool pressReacts(int room, int tag) {
    const int n = piecesOf(room);
    return !contains({kPetTag, 1, kCloseTag, n + 1, n + 2, n + 3}, tag);
}

// --- pan, pet and flight -------------------------------------------------------------------------

eng::Vec2 clampPan(int room, eng::Vec2 p, eng::Vec2 scale, float designHeight) {
    const eng::Size size = pictureSizeOf(room);
    const float w = size.width, h = size.height;
    // At scale 1 a picture 1600 wide may stand from x 720, its right edge on the screen's, to
    // 1600, its left edge at 0. std::clamp needs the lower bound not above the upper one, so the
    // picture must be at least 720 wide and designHeight high.
    p.x = std::clamp(p.x, 720 - w + w * scale.x, w * scale.x);
    p.y = std::clamp(p.y, designHeight - h + h * scale.y, h * scale.y);
    return p;
}

eng::Vec2 clampPet(int room, eng::Vec2 p) {
    const bool wide = clampRoom(room) == 1;
    // The allowed span equals the picture's width, 2400 in room 1 and 1600 elsewhere.
    p.x = std::clamp(p.x, wide ? -450.0f : -50.0f, wide ? 1950.0f : 1550.0f);
    p.y = std::clamp(p.y, 30.0f, 1610.0f);
    return p;
}

std::pair<eng::Vec2, eng::Vec2> flightControls(eng::Vec2 start, eng::Vec2 end) {
    const eng::Vec2 d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float a = std::atan2(d.y, d.x);
    // Both points lie 40 % along the line, pushed to either side by 0.3 * 0.4 = 12 % of its
    // length: from (0, 0) to (100, 0) they are (40, 12) and (40, -12).
    const auto side = [&](float turn) {
        const eng::Vec2 offset(std::cos(a + turn), std::sin(a + turn));
        return start + (d + offset * (0.3f * length)) * 0.4f;
    };
    const float quarter = static_cast<float>(M_PI / 2);
    return {side(quarter), side(-quarter)};
}

// --- progress ------------------------------------------------------------------------------------

int buyPiece(int room) {
    room = clampRoom(room);
    const int count = std::min(storedBought(room) + 1, piecesOf(room));
    setStoredInt(boughtKey(room), count);
    // Written with the last piece, so a scene left or an app killed during the reveal keeps it.
    if (count == piecesOf(room)) completeRoom(room);
    return count;
}

bool completeRoom(int room) {
    room = clampRoom(room);
    // Just the highest room can complete. The second test matters for room 4, which stays highest
    // after its completion because no room follows it.
    if (room != storedMaxRoom() || isComplete(room)) return false;
    setStoredBool(completeKey(room), true);
    // Completing room 1 makes room 2 highest and unlocked; room 4 points at itself and raises no
    // red dot.
    const int next = std::min(room + 1, kLastRoom);
    setStoredInt(kMaxRoomKey, next);
    setStoredBool(unlockedKey(next), true);
    if (room < kLastRoom) setStoredBool(kRedDotKey, true);
    return room < kLastRoom;
}

bool repairRoom(int room) {
    room = clampRoom(room);
    if (storedBought(room) < piecesOf(room) || isComplete(room)) return false;
    completeRoom(room);
    // True for room 4 as well, where completeRoom reports false because no unlock follows.
    return true;
}

int barGoal(int room, int collectTimes) {
    // Room 0 gives 24 before the first collect, -1 after one and 0 after more.
    return collectTimes == 0 ? piecesOf(room) : (collectTimes == 1 ? -1 : 0);
}

}  // namespace qb::villa
