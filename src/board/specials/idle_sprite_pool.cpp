/*
 * Lends sprites by slot number, searching round-robin and growing when all are busy; fill has to
 * run before take, because new sprites need the parent it stores.
 */
#include "board/specials/idle_sprite_pool.h"

#include <algorithm>

#include "eng/scene/node.h"
#include "eng/scene/sprite.h"

namespace qb {

void IdleSpritePool::fill(eng::Node* parent, int z, const char* frame, std::size_t count,
                          std::size_t reserve) {
    parent_ = parent;
    z_ = z;
    sprites_.reserve(std::max(count, reserve));
    busy_.reserve(std::max(count, reserve));
    for (std::size_t i = 0; i < count; ++i) add(frame, false);
    // Counts just the sprites added here, so fill expects an empty pool.
    free_ = count;
}

std::size_t IdleSpritePool::add(const char* frame, bool busy) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setVisible(false);
    parent_->addChild(sprite, z_);
    sprites_.push_back(sprite);
    busy_.push_back(busy ? 1 : 0);
    return sprites_.size() - 1;
}

// The frame is used only for a new sprite; a reused one keeps its old frame and visibility until
// the caller sets them.
std::size_t IdleSpritePool::take(const char* frame) {
    const std::size_t n = sprites_.size();
    if (free_ > 0) {
        for (std::size_t tried = 0; tried < n; ++tried) {
            const std::size_t slot = (next_ + tried) % n;
            if (busy_[slot]) continue;
            next_ = (slot + 1) % n;
            busy_[slot] = 1;
            --free_;
            return slot;
        }
    }
    return add(frame, true);
}

void IdleSpritePool::giveBack(std::size_t slot) {
    // Ignoring a second return keeps free_ equal to the number of idle slots.
    if (slot >= busy_.size() || !busy_[slot]) return;
    busy_[slot] = 0;
    ++free_;
}

}  // namespace qb
