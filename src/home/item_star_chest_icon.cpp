/*
 * Keeps the star chest's stored progress and shows stars landing on its icon one at a time. The
 * static functions work on the stored value and need no icon, while an icon hands its base class a
 * pointer to the shared starsNeeded. receiveStar lowers the in-flight count and does not itself
 * write the stored one.
 */
#include "home/item_star_chest_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/inventory.h"
#include "core/sprite_helpers.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/base/ref.h"
#include "eng/scene/particle_system.h"

namespace qb {

namespace {
constexpr int kStartRequirement = 20;
constexpr const char* kStarBurst = "by/tlf_dem_thin.plist";
int starRequirement(int perks) { return chestRequirement(perks, kStartRequirement); }
}  // namespace

int ItemStarChestIcon::starsNeeded = kStartRequirement;

void ItemStarChestIcon::addStars(int n) {
    // The surplus is dropped: with 18 stored, 5 more and a need of 20, the result is 20. A
    // negative n stops at 0.
    setStoredInt(kProgressKey, std::clamp(count() + n, 0, starsNeeded));
}

int ItemStarChestIcon::count() { return getStoredInt(kProgressKey, 0); }

ItemStarChestIcon* ItemStarChestIcon::create() {
    // Back to 20 before the constructor passes its address to the base class.
    starsNeeded = kStartRequirement;
    return eng::createAndInit<ItemStarChestIcon>();
}

ItemStarChestIcon::ItemStarChestIcon()
    : ItemChestIcon({1, kProgressKey, &starsNeeded, kItemStarChestPerk, &starRequirement, "star_chest_guide",
                     "hon_beautiful/hon_mexico/chest_purple.skel", 34, Inventory::kStarChestChanged, true}) {}

void ItemStarChestIcon::setStarsInFlight(int n) {
    // Extra landings leave the count at 0 rather than below it.
    inFlight_ = std::max(0, n);
    refresh();
}

void ItemStarChestIcon::receiveStar() {
    if (eng::Node* node = getLayoutNode()) {
        if (eng::Node* burst =
                addParticleEffect(node, kStarBurst, eng::Vec2(-5, -5), eng::Vec2(0.5f, 0.5f), 1.0f)) {
            burst->setLocalZOrder(100);
        }
    }
    setStarsInFlight(inFlight_ - 1);
    if (eng::Node* button = getButton()) {
        button->setScale(1);
        button->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.92f), eng::ScaleTo::create(0.1f, 1)));
    }
}

eng::Vec2 ItemStarChestIcon::getFlyControlPoint(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 d = to - from;
    // push is 0.3, 0.4, 0.5, 0.6 or 0.7. From (0, 0) to (100, 0) with 0.5 the point is (50, 50).
    const double push = 0.3 + 0.1 * static_cast<double>(lrand48() % 5);
    // 90 degrees to the left of the direction.
    return eng::Vec2(static_cast<float>(from.x + d.x / 2 - push * d.y),
                     static_cast<float>(from.y + d.y / 2 + push * d.x));
}

}  // namespace qb
