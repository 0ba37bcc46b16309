/*
 * Keeps the merge chests and tickets as stored integers and turns them into board items. Tickets
 * become kind-0 chests in convertTickets(), and openChest() trades a chest for items dropped on
 * the board. Both change the count through addCount(), whose notification tells listeners that the
 * counts moved. The chest picture comes from the frame cache or is drawn in code.
 */
#include "merge/item_blue_chest.h"

#include <algorithm>
#include <string>

#include "core/user_store.h"
#include "eng/render/canvas.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite_frame.h"
#include "merge/layer_merge_board.h"
#include "merge/merge_icon_art.h"

namespace qb {

namespace {

std::string countKey(int kind) { return "merge_chest_count" + std::to_string(kind); }

}  // namespace

int ItemBlueChest::count(int kind) { return getStoredInt(countKey(kind), kind == 0 ? 2 : 0); }

void ItemBlueChest::addCount(int delta, int kind) {
    setStoredInt(countKey(kind), std::max(0, count(kind) + delta));
    eng::NotificationCenter::getInstance()->postNotification("merge_chest_changed");
}

int ItemBlueChest::ticket() { return std::max(0, getStoredInt("merge_ticket", 0)); }

void ItemBlueChest::addTickets(int n) { setStoredInt("merge_ticket", ticket() + n); }

// Writes the counts directly instead of through addCount(), so no "merge_chest_changed" goes out
// from here.
void ItemBlueChest::reset() {
    setStoredInt(countKey(0), 2);
    setStoredInt(countKey(1), 0);
    setStoredInt(countKey(2), 0);
}

// The remainder stays banked: 47 tickets give 47 / 15 = 3 chests, 45 tickets are taken and 2
// remain.
int ItemBlueChest::convertTickets() {
    const int k = ticket() / kTicketsPerChest;
    if (k < 1) return 0;
    // Debit and credit in one step: a close during the chest's flight must not lose the chests.
    addTickets(-kTicketsPerChest * k);
    addCount(k, 0);
    return k;
}

int ItemBlueChest::shownKind() {
    if (count(2) > 0) return 2;
    if (count(1) > 0) return 1;
    // Kind 0 is also the answer when no chest is held, so the result alone does not prove there is
    // one to open.
    return 0;
}

bool ItemBlueChest::openChest(int kind, LayerMergeBoard* board) {
    // The range check must come first, since kind indexes kKinds below.
    if (kind < 0 || kind > 2 || !board || count(kind) < 1) return false;
    const Kind k = kKinds[kind];
    // Room is checked before the chest is taken, or a full board would use it up with nowhere for
    // its items. Kind 1, for example, needs 7 free cells.
    if (!board->hasFreeCells(k.items)) return false;
    // The chest is used up before its items drop, so quick repeated taps open it once.
    addCount(-1, kind);
    board->dropChestItems(k.items, k.topLevel);
    return true;
}

eng::SpriteFrame* ItemBlueChest::pictureFrame(int kind) {
    kind = std::clamp(kind, 0, 2);
    const std::string name = "merge/chest" + std::to_string(kind) + ".png";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    constexpr int kSize = 150;
    const eng::Rgba bodies[3] = {{0.2f, 0.5f, 0.95f}, {0.6f, 0.3f, 0.9f}, {0.98f, 0.72f, 0.15f}};
    const eng::Rgba body = bodies[kind], rim(0.35f, 0.2f, 0.08f), gold(1.0f, 0.84f, 0.3f);
    eng::Canvas cv(kSize, kSize);
    namespace sdf = eng::sdf;
    // Each shape is filled twice: first grown by 3 as a dark rim, then at its own size in a colour
    // whose shade runs from +0.3 at y = 0 through 0 at y = 75 to -0.3 at y = 150. Later shapes
    // cover earlier ones, so the order of the calls matters.
    auto layer = [&](auto dist, const eng::Rgba& c) {
        cv.fill([&](float x, float y) { return dist(x, y) - 3; }, [&](float, float) { return rim; }, 1.2f);
        cv.fill(
            dist, [&](float, float y) { return c.shade(0.3f - y / kSize * 0.6f); }, 1.2f);
    };
    layer([](float x, float y) { return sdf::roundedBox(x, y, 75, 98, 58, 34, 8); }, body);
    layer([](float x, float y) { return sdf::roundedBox(x, y, 75, 54, 58, 18, 16); }, body.shade(0.15f));
    layer([](float x, float y) { return sdf::roundedBox(x, y, 75, 82, 60, 5, 2); }, gold);
    layer([](float x, float y) { return sdf::roundedBox(x, y, 75, 82, 11, 15, 3); }, gold);
    cv.fillSolid([](float x, float y) { return sdf::circle(x, y, 75, 84, 4); }, rim, 1.2f);
    return cacheDrawnFrame(name, cv, kSize, kSize);
}

}  // namespace qb
