/*
 * Shows a short message through a static text and a notification: show stores the text before it
 * posts, and each initialised bubble then reads that text, fits it to its box and plays one pop-up
 * animation.
 */
#include "merge/item_tips.h"

#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/text.h"

namespace qb {

std::string ItemTips::contentString;

void ItemTips::show(const std::string& text) {
    contentString = text;
    eng::NotificationCenter::getInstance()->postNotification(kShowTips);
}

ItemTips* ItemTips::create() { return eng::createAndInit<ItemTips>(); }

bool ItemTips::init() {
    if (!eng::Node::init()) return false;
    const std::string frameName = "merge/tip_bubble.png";
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (!cache->getSpriteFrameByName(frameName))
        cache->addSpriteFrame(eng::SpriteFrame::create(frameName, eng::Size(560, 110), "panel"), frameName);
    addChild(eng::Sprite::createWithSpriteFrameName(frameName));
    text_ = eng::ui::Text::create("", kWestFont, 28);
    text_->setTextColor(eng::Color4B(90, 50, 20, 255));
    addChild(text_, 1);
    setVisible(false);
    eng::NotificationCenter::getInstance()->addObserver(this, kShowTips, [this] { showContent(); });
    return true;
}

void ItemTips::showContent() {
    setLocalizedText(text_, contentString);
    fitTextToBox(text_, eng::Size(500, 90));
    // A tip may arrive while the last one is still on screen. Stopping its actions keeps the old
    // shrink and hide from cutting the new tip short; the full run takes 0.2 + 1.1 + 0.15 = 1.45
    // seconds.
    stopAllActions();
    setVisible(true);
    setScale(0.2f);
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.2, 1.0f), eng::DelayTime::create(1.1),
                                    eng::ScaleTo::create(0.15, 0.0f), eng::Hide::create()));
}

}  // namespace qb
