#pragma once

// The pictures an event's ticket shows on the HUD's counter and in the quit chain's row, for the tests
// that tie each event's ticket to one picture.

#include <string>

#include "eng/layout/layout_loader.h"
#include "eng/scene/node.h"
#include "eng/scene/sprite.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"

namespace tickettest {

inline std::string frameOf(eng::Node* node) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    return sprite ? sprite->getFrameName() : std::string("(no sprite)");
}

// The icon of the HUD's ticket counter of this name-table entry, in the level's HUD layout.
inline std::string hudCounterFrame(int counterEntry) {
    eng::Node* hud = eng::LayoutLoader::createNode(qb::getNameTableEntry(1331));
    eng::Node* topBar = hud ? hud->getChildByName(qb::getNameTableEntry(1333)) : nullptr;
    eng::Node* counter = topBar ? topBar->getChildByName(qb::getNameTableEntry(counterEntry)) : nullptr;
    return counter ? frameOf(counter->getChildByName("Icon")) : std::string("(no counter)");
}

// The icon of the quit chain's row of this name-table entry.
inline std::string quitRowFrame(int rowEntry) {
    eng::Node* row = eng::LayoutLoader::createNode(qb::getNameTableEntry(rowEntry));
    return row ? frameOf(row->getChildByName("Image_Icon")) : std::string("(no row)");
}

// A HUD node shaped as a ticket counter's layout, on `hud`: a holder (the name-table entry of the
// counter's label) with its "Text", at the HUD's top right.
struct CounterHud {
    eng::Node* node;
    eng::ui::Text* label;
};
inline CounterHud counterHudNode(int labelEntry, eng::Node* hud) {
    eng::Node* hudNode = eng::Node::create();
    eng::Node* holder = eng::Node::create();
    holder->setName(qb::getNameTableEntry(labelEntry));
    eng::ui::Text* label = eng::ui::Text::create("", "since/DEFAULTall_west.ttf", 20);
    label->setName("Text");
    holder->addChild(label);
    hudNode->addChild(holder);
    hud->addChild(hudNode);
    hudNode->setPosition(eng::Vec2(600, 1000));
    return {hudNode, label};
}

}  // namespace tickettest
