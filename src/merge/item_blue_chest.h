#pragma once

#include "eng/scene/scene.h"

namespace eng {
class SpriteFrame;
}

namespace qb {

class LayerMergeBoard;

// A chest button of the merge screen, one per kind; only the best kind held shows.
class ItemBlueChest : public eng::Node {
  public:
    static constexpr int kTicketsPerChest = 15;
    struct Kind {
        int items, topLevel;
    };
    static constexpr Kind kKinds[3] = {{6, 3}, {7, 7}, {6, 9}};

    // "merge_chest_count" + kind: 2 for kind 0 and 0 for the others when never written.
    static int count(int kind);
    // count becomes max(0, count + delta), written at once; posts "merge_chest_changed".
    static void addCount(int delta, int kind);
    // "merge_ticket", 0 when negative.
    static int ticket();
    static void addTickets(int n);
    // A new window: 2, 0 and 0 chests; tickets stay.
    static void reset();
    // Turns every 15 banked tickets into a kind-0 chest, debit and credit together; the chests made.
    static int convertTickets();
    // The kind whose button shows: 2 while any kind-2 chest is held, else 1 while a kind-1 chest is,
    // else 0.
    static int shownKind();
    // Opens one chest of the kind: takes it off the count first, then drops its items on the board.
    // False (and nothing taken) when none is held or the board lacks free cells.
    static bool openChest(int kind, LayerMergeBoard* board);
    // The chest's picture: blue, purple and gold for kinds 0, 1 and 2.
    static eng::SpriteFrame* pictureFrame(int kind);
};

}  // namespace qb
