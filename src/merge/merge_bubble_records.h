#pragma once

#include <string>
#include <vector>

namespace qb {

// One live bonus bubble: its cell and its end on the game clock.
struct MergeBubbleRecord {
    int column = 0, row = 0, endTime = 0;
    bool operator==(const MergeBubbleRecord&) const = default;
};

// The records of the bonus bubbles and their stored form "merge_bubbles" (column*row*end per
// record, joined by "*"). Plain rules over a list; the board keeps the one list of the game.
struct MergeBubbleRecords {
    static constexpr int kSeconds = 60;

    // Live while 0 <= end - now <= 60 (further ahead, as after the clock went back, is expired).
    static bool isLive(const MergeBubbleRecord& r, int now) {
        return r.endTime - now >= 0 && r.endTime - now <= kSeconds;
    }
    static int secondsLeft(const MergeBubbleRecord& r, int now) {
        return isLive(r, now) ? r.endTime - now : 0;
    }

    // The records of "merge_bubbles"; fewer than three pieces give none, and a record whose cell
    // lies outside the 7 x 9 grid is dropped so it never addresses a cell that does not exist.
    static std::vector<MergeBubbleRecord> parse(const std::string& text);
    // The records whose end is still in the future.
    static std::string format(const std::vector<MergeBubbleRecord>& records, int now);
};

}  // namespace qb
