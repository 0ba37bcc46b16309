/*
 * Draws a random streak when attached and lays out its slots, bar and reward picture to match.
 * attachTo must measure the bar and the slot spacing before refresh, which computes the bar's
 * width from both.
 */
#include "level/item_game_streaks.h"

#include <cstdlib>
#include <string>

#include "core/ui_conventions.h"
#include "eng/scene/sprite.h"
#include "eng/ui/image_view.h"
#include "formats/name_table.h"
#include "level/hud_binding.h"

namespace qb {

ItemGameStreaks* ItemGameStreaks::create() { return eng::createAndInit<ItemGameStreaks>(); }

// For values 5, 30, 3: 5 mod 3 is 2, so kind is drawn again; 30 falls in 25 to 49 and gives kind
// 1; 3 mod 2 adds one step, making 5. Kind 2 comes up about one time in six.
ItemGameStreaks::Draw ItemGameStreaks::drawStreak(const std::function<long()>& next) {
    Draw d;
    d.rewardKind = static_cast<int>(next() % 3);
    if (d.rewardKind == 2) {
        const long r = next() % 100;
        d.rewardKind = r <= 24 ? 0 : r <= 49 ? 1 : 2;
    }
    d.steps = (d.rewardKind == 2 ? 5 : 4) + static_cast<int>(next() % 2);
    return d;
}

void ItemGameStreaks::attachTo(eng::Node* layoutNode, eng::Node* owner) {
    layoutNode_ = layoutNode;
    owner_ = owner;
    timeline_ = bindToLayoutNode(this, layoutNode_, owner_, kTimelineEntry, 0);

    eng::Node* panel = childByEntry(layoutNode_, kPanelEntry);
    bar_ = childByEntry(panel, kBarEntry);
    if (bar_) barFullSize_ = bar_->getContentSize();
    for (int n = 1; n <= kSlotCount; ++n) {
        Slot& s = slots_[n - 1];
        s.slot = panel ? panel->getChildByName(getNameTableEntry(kSlotEntry) + std::to_string(n)) : nullptr;
        s.picture = childByEntry(s.slot, kSlotPictureEntry);
        s.tick = childByEntry(s.slot, kSlotTickEntry);
    }
    if (slots_[0].slot && slots_[1].slot) {
        // Positive when slot 1 lies to the right of slot 2: x 300 and 250 give 50.
        slotDistance_ = static_cast<int>(slots_[0].slot->getPositionX() - slots_[1].slot->getPositionX());
    }
    reward_ = findByEntries(panel, {kRewardEntry, kRewardPictureEntry});

    stepIndex_ = 0;
    draw_ = drawStreak([] { return lrand48(); });
    refresh();
}

void ItemGameStreaks::refresh() {
    if (bar_) {
        // Cuts one slot distance per unused slot: a 360 wide bar with distance 50 and 4 steps
        // becomes 260. Starting from the stored full size keeps repeated refreshes from shrinking
        // it further.
        bar_->setContentSize(
            eng::Size(barFullSize_.width - static_cast<float>(slotDistance_ * (kSlotCount - draw_.steps)),
                      barFullSize_.height));
    }
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = slots_[i];
        if (s.slot) s.slot->setVisible(i < draw_.steps);
        if (i >= stepIndex_) {
            if (s.picture) s.picture->setVisible(false);
            if (s.tick) s.tick->setVisible(false);
        }
    }
    // Kinds count from 0 but pictures from 1, so kind 2 loads reward3.png.
    const std::string frame = "care/sibling/reward" + std::to_string(draw_.rewardKind + 1) + ".png";
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(reward_)) {
        image->loadTexture(frame);
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(reward_)) {
        sprite->setSpriteFrame(frame);
    }
}

}  // namespace qb
