/*
 * Puts the sale offer's icon on the home screen and counts the offer down. setRootBoard() gives
 * SalesSchedule the chance to start an offer, builds the layout and starts a timer that calls
 * refresh() once a second. refresh() only reads the schedule: it picks the picture, hides the node
 * when no offer runs and writes the time left.
 */
#include "home/sales_icon.h"

#include <algorithm>

#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/ui_conventions.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "formats/name_table.h"
#include "home/sales_schedule.h"

namespace qb {

int SalesIcon::pictureOf(int type) {
    // Types 1 and 2 share picture 1. The index is clamped, so a type of -1 is read as type 0 and
    // gives picture 3.
    static constexpr int kPictures[SalesSchedule::kTypes] = {3, 1, 1, 0, 2};
    return kPictures[std::clamp(type, 0, SalesSchedule::kTypes - 1)];
}

SalesIcon* SalesIcon::create() { return eng::createAndInit<SalesIcon>(); }

void SalesIcon::setRootBoard(eng::Node* node, eng::Node* home) {
    // Has to come first: the visibility and the picture set below depend on the offer this call
    // may just have started.
    SalesSchedule::checkStart();
    node_ = node;
    const std::string file = getNameTableEntry(kLayoutEntry);
    eng::Node* layout = eng::LayoutLoader::createNode(file);
    if (!layout) layout = eng::Node::create();
    node->addChild(layout);
    layout_ = layout;
    node->setVisible(SalesSchedule::getTimeLeft() > 0);
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        layout->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    if (home) home->addChild(this, 0, kName);
    button_ = childByEntry(layout, kEntryButton);
    addButtonTouchConvention(button_, [](int) {
        playSoundEffect(kSoundButton);
        SalesSchedule::open();
    });
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "sales_icon_refresh");
}

void SalesIcon::refresh() {
    const int picture = pictureOf(SalesSchedule::getType());
    // Shows one of the four pictures and hides the rest; type 4, for example, shows picture 2,
    // which is entry 1117.
    for (int p = 0; p < 4; ++p) showNode(childByEntry(button_, kEntryPicture + p), p == picture);
    const int left = SalesSchedule::getTimeLeft();
    showNode(node_, left > 0);
    // When no offer runs the time left is -1, and the countdown keeps its last text on the hidden
    // node.
    if (left >= 0 && node_) {
        setLocalizedText(textChild(childByEntry(layout_, kEntryCountdown)), formatDurationShort(left));
    }
}

}  // namespace qb
