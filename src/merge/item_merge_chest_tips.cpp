/*
 * Plays a text bubble on demand. init builds it once and leaves it hidden; each show call swaps
 * the text, resets the node and runs a single sequence that pops it in, waits, shrinks it and
 * hides it again.
 */
#include "merge/item_merge_chest_tips.h"

#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/text.h"

namespace qb {

ItemMergeChestTips* ItemMergeChestTips::create() { return eng::createAndInit<ItemMergeChestTips>(); }

bool ItemMergeChestTips::init() {
    if (!eng::Node::init()) return false;
    const std::string frameName = "merge/chest_tips.png";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (!cache->getSpriteFrameByName(frameName))
        cache->addSpriteFrame(eng::SpriteFrame::create(frameName, eng::Size(420, 110), "panel"), frameName);
    addChild(eng::Sprite::createWithSpriteFrameName(frameName));
    label_ = eng::ui::Text::create("", kWestFont, 26);
    label_->setTextColor(eng::Color4B(90, 50, 20, 255));
    label_->setName("Text");
    addChild(label_, 1);
    setVisible(false);
    return true;
}

void ItemMergeChestTips::show(const std::string& text) {
    text_ = text;
    setLocalizedText(label_, text, 2);
    fitTextToBox(label_, eng::Size(390, 90));
    // A call during a running sequence has to drop that one first, or its Hide would cut the new
    // text short. The scale is set afresh below because the old run can have stopped at any size.
    stopAllActions();
    setVisible(true);
    setOpacity(255);
    setScale(0.3f);
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.15, 1.0f), eng::DelayTime::create(5.0),
                                    eng::ScaleTo::create(0.15, 0.0f), eng::Hide::create()));
}

}  // namespace qb
