/*
 * Builds the common frame of the merge popups and the pictures and labels that go into them. The
 * two picture helpers look in the shared sprite frame cache first and make a frame only on a miss,
 * so the name decides which picture a caller gets. buildMergePopup stacks dim, panel and close
 * button on the caller's layer, and the returned panel is where the caller adds its content.
 */
#include "merge/merge_popup.h"

#include "core/localisation.h"
#include "eng/render/canvas.h"
#include "eng/render/texture.h"
#include "eng/runtime/director.h"
#include "eng/scene/sprite.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/button.h"
#include "eng/ui/layout.h"
#include "eng/ui/text.h"
#include "home/stand_in_panel.h"

namespace qb {

eng::SpriteFrame* mergePanelFrame(const std::string& name, const eng::Size& size, const std::string& style) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // A hit ignores size and style, so pictures that differ in either need different names.
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    eng::SpriteFrame* f = eng::SpriteFrame::create(name, size, style);
    cache->addSpriteFrame(f, name);
    return f;
}

eng::ui::Text* makeMergeText(eng::Node* parent, eng::Vec2 at, int size, const eng::Color4B& color) {
    auto* text = eng::ui::Text::create("", kWestFont, size);
    text->setTextColor(color);
    text->setPosition(at);
    parent->addChild(text, 3);
    return text;
}

eng::SpriteFrame* mergeDrawnFrame(const std::string& name, int w, int h,
                                  const std::function<void(eng::Canvas&)>& paint) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // On a hit paint is not called, so whatever changes the picture must be part of the name. On a
    // miss it runs before this function returns, which lets callers capture locals by reference.
    if (eng::SpriteFrame* f = cache->getSpriteFrameByName(name)) return f;
    eng::Canvas canvas(w, h);
    paint(canvas);
    eng::Texture* texture = eng::Texture::create(w, h);
    texture->pixels() = canvas.toPixels();
    texture->markDirty();
    eng::SpriteFrame* frame = eng::SpriteFrame::create(name, eng::Size(w, h), "");
    frame->setTexture(texture);
    cache->addSpriteFrame(frame, name);
    return frame;
}

eng::Node* buildMergePopup(eng::Node* layer, const eng::Size& size, std::function<void()> onClose) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    layer->setContentSize(visible);

    eng::ui::Layout* backdrop = eng::ui::Layout::create();
    backdrop->setContentSize(visible);
    backdrop->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    backdrop->setBackGroundColor(eng::Color3B::BLACK);
    backdrop->setBackGroundColorOpacity(200);
    backdrop->setTouchEnabled(true);
    layer->addChild(backdrop);

    // The size goes into the name because the cache tells frames apart by name alone. Fractions
    // are cut: 600.5 x 800 gives popup_600x800, shared with 600 x 800.
    const std::string frame =
        "merge/popup_" + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) + ".png";
    auto* panel = eng::Sprite::createWithSpriteFrame(mergePanelFrame(frame, size));
    panel->setName("Panel");
    // Centred in the visible area: a tall screen shows it 80 points higher than a short one.
    panel->setPosition(eng::Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(panel);

    eng::ui::Button* close = makeLabelButton("X", eng::Size(90, 90), std::move(onClose));
    close->setName("ButtonClose");
    close->setPosition(eng::Vec2(size.width - 30, size.height - 30));
    // Above the labels of makeMergeText, which go in at 3.
    panel->addChild(close, 5);
    return panel;
}

}  // namespace qb
