/*
 * Fills a popup that teaches merging: three item pictures in a row over three lines of rules.
 * Closing is delayed, and onClosed is called at the end of that delay, so the owner can set it
 * after create().
 */
#include "merge/layer_merge_help.h"

#include <string>

#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"
#include "merge/node_merge_item.h"

namespace qb {

namespace {

constexpr int kTextTitle = 409;
constexpr int kTextLines[3] = {410, 411, 412};

}  // namespace

LayerMergeHelp* LayerMergeHelp::create() { return eng::createAndInit<LayerMergeHelp>(); }

bool LayerMergeHelp::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wri_candidate");
    buildClosablePanel(this, [this] {
        // Further close calls during the delay would otherwise queue a second onClosed and a
        // second removal.
        if (closing_) return;
        closing_ = true;
        playSoundEffect("yk_wri_candidate");
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0 / 3), eng::CallFunc::create([this] {
                                            // The callback runs while the layer is still attached;
                                            // removal comes last because it may release the layer
                                            // that holds onClosed.
                                            if (onClosed) onClosed();
                                            removeFromParent();
                                        })));
    });
    eng::Node* panel = getChildByName("Panel");
    // The panel is looked up by name; without one the popup still opens, just with no content.
    if (!panel) return true;
    const eng::Size size = panel->getContentSize();
    auto* title = eng::ui::Text::create("", kWestFont, 40);
    setLocalizedText(title, kTextTitle);
    title->setTextColor(eng::Color4B(150, 80, 20, 255));
    title->setPosition(eng::Vec2(size.width / 2, size.height - 50));
    panel->addChild(title);
    // Two equal items and what they make, above the three lines of rules.
    const float y = size.height - 140;
    for (int i = 0; i < 3; ++i) {
        // Pictures 0 and 1 are level 3 and picture 2 is level 4, all of type 1: two equal items
        // give one a level higher.
        auto* item = eng::Sprite::createWithSpriteFrame(NodeMergeItem::pictureFrame(1, i < 2 ? 3 : 4));
        item->setScale(0.6f);
        item->setPosition(eng::Vec2(size.width / 2 - 150 + i * 150, y));
        panel->addChild(item);
    }
    for (int i = 0; i < 3; ++i) {
        auto* line = eng::ui::Text::create("", kWestFont, 24);
        setLocalizedText(line, kTextLines[i], 2);
        fitTextToBox(line, eng::Size(size.width - 60, 56));
        line->setTextColor(eng::Color4B(90, 50, 20, 255));
        // The lines sit 90, 152 and 214 below the pictures; boxes 56 high at a step of 62 leave a
        // gap of 6.
        line->setPosition(eng::Vec2(size.width / 2, y - 90 - i * 62));
        panel->addChild(line);
    }
    return true;
}

}  // namespace qb
