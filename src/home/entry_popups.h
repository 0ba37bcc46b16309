#pragma once

#include <array>
#include <functional>

namespace qb {

class SceneHome;

// What one step of the home scene's chain of automatic entry popups does.
enum class EntryAction : int {
    None,        // nothing opens (the quest reward popup opens on its own when it is pending)
    Row,         // the action of `row`
    LevelStart,  // the level-start popup that ends the chain after a won level
};

struct EntryStep {
    EntryAction action = EntryAction::None;
    int row = 0;  // 1..20 when the action is Row
    bool chainRunning = false;
    int shownCount = 0;
    bool allowTouches = false;  // the step lifts the home layout's touch shield
};

struct EntryInput {
    bool questPending = false;
    int shownCount = 0;
    int fromType = 0;  // EnterLevelFromType
    // Row n (1..20) holds. Asked in order and only until one holds: some rows show a guide as
    // they answer.
    std::function<bool(int row)> rowHolds;
    // Asked only when the chain ends, after any row that may have shown a guide.
    std::function<bool()> guideHidden;
};

inline constexpr int kEntryRowCount = 20;
inline constexpr int kEntryPopupCap = 3;

// One step of the chain as a decision over its inputs; the home scene carries the action out.
EntryStep decideEntryStep(const EntryInput& in);

// One row of the chain: its test, its action, and whether it fires only on a home scene that was
// entered (not on the one of an app launch).
struct EntryRow {
    bool needsEntered;
    bool (*holds)(SceneHome& home);
    void (*open)(SceneHome& home);
};

// The twenty rows in their order of precedence (index 0 is row 1).
const std::array<EntryRow, kEntryRowCount>& entryRows();

}  // namespace qb
