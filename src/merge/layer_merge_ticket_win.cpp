/*
 * Adds the level's collected tickets to the stored total and animates the change on a plank with a
 * chest, a bar, a pointer and two texts. init builds the nodes, draws the total as it was, adds
 * the tickets, and passes the difference through barLegs to run. The stored total is therefore
 * already new while the screen still shows the old one, until the delayed drawTexts call at the
 * end of run catches up.
 */
#include "merge/layer_merge_ticket_win.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "eng/action/actions.h"
#include "eng/render/canvas.h"
#include "eng/scene/sprite.h"
#include "eng/ui/loading_bar.h"
#include "eng/ui/text.h"
#include "merge/item_blue_chest.h"
#include "merge/merge_popup.h"
#include "merge/node_merge_ticket.h"

namespace qb {

namespace {

constexpr int kTextTitle = 389;
constexpr const char* kFillFrame = "merge/ticket_bar_fill.png";

// A small downward arrow that marks the bar's end.
void paintPointer(eng::Canvas& cv) {
    // The brown triangle is filled first and the smaller yellow one over it, which leaves a brown
    // outline.
    cv.fillSolid(
        [](float x, float y) {
            return eng::sdf::polygon(x, y, {2, 2, 26, 2, 14, 22});
        },
        eng::Rgba(0.45f, 0.22f, 0.05f), 1.2f);
    cv.fillSolid(
        [](float x, float y) {
            return eng::sdf::polygon(x, y, {6, 4, 22, 4, 14, 17});
        },
        eng::Rgba(1.0f, 0.85f, 0.25f), 1.2f);
}

}  // namespace

LayerMergeTicketWin* LayerMergeTicketWin::create() { return eng::createAndInit<LayerMergeTicketWin>(); }

int LayerMergeTicketWin::tickets() { return ItemBlueChest::ticket(); }

double LayerMergeTicketWin::percentOf(int t) { return (t % kTicketsPerChest) * 100.0 / kTicketsPerChest; }

// 32 tickets with one kind-0 chest held give 32 / 15 + 1 = 3.
int LayerMergeTicketWin::badgeOf(int t) { return t / kTicketsPerChest + ItemBlueChest::count(0); }

std::vector<LayerMergeTicketWin::BarLeg> LayerMergeTicketWin::barLegs(int t0, int t1) {
    const double p0 = percentOf(t0), p1 = percentOf(t1);
    if (p0 < p1) return {{p0, p1, 1.0}};
    // Going from 12 to 18 tickets is 80 to 20 percent: a leg from 80 to 100 in 0.2 seconds, then
    // one from 0 to 20 in 0.2. Legs over the top run at one full bar per second, while a plain
    // rise takes one second whatever its length. Passing several chests still wraps once: 12 to 33
    // gives the same two legs.
    if (p0 > p1) return {{p0, 100, (100 - p0) / 100}, {0, p1, p1 / 100}};
    return {};
}

bool LayerMergeTicketWin::init() {
    if (!eng::Layer::init()) return false;
    build();
    const int t0 = tickets();
    drawTexts(t0);
    bar_->setPercent(static_cast<float>(percentOf(t0)));
    pointer_->setPositionX(pointerX(percentOf(t0)));
    // The tickets must be added between the two reads: t0 is the picture the animation starts
    // from, t1 its goal. With t0 read afterwards, both would be equal and nothing would move.
    ItemBlueChest::addTickets(NodeMergeTicket::count);
    const int t1 = tickets();
    if (textsChange(t0, t1)) run(barLegs(t0, t1), t1);
    return true;
}

void LayerMergeTicketWin::build() {
    // A plank behind the row: the merge chest, the title, the bar with its pointer, the count.
    auto* plank =
        eng::Sprite::createWithSpriteFrame(mergePanelFrame("merge/ticket_win_plank.png", eng::Size(560, 96)));
    addChild(plank, 0);
    auto* chest = eng::Sprite::createWithSpriteFrame(ItemBlueChest::pictureFrame(0));
    chest->setScale(0.55f);
    chest->setPosition(eng::Vec2(-225, 0));
    addChild(chest, 1);
    badge_ = eng::Sprite::createWithSpriteFrame(
        mergePanelFrame("merge/ticket_win_badge.png", eng::Size(44, 34), "button"));
    badge_->setPosition(eng::Vec2(-195, 24));
    addChild(badge_, 2);
    badgeText_ = eng::ui::Text::create("", kWestFont, 22);
    badgeText_->setName("Text");
    badgeText_->setPosition(eng::Vec2(22, 17));
    badge_->addChild(badgeText_);
    auto* title = eng::ui::Text::create("", kWestFont, 26);
    title->setTextColor(eng::Color4B(110, 60, 20, 255));
    title->setPosition(eng::Vec2(-60, 26));
    addChild(title, 1);
    setLocalizedText(title, kTextTitle, eng::Size(240, 32));

    const float left = -170;
    // The drawing's 115 is half of the track's width, 222 + 8 = 230, so a new kBarWidth needs new
    // shape numbers here too.
    auto* track = eng::Sprite::createWithSpriteFrame(mergeDrawnFrame(
        "merge/ticket_bar_track.png", static_cast<int>(kBarWidth) + 8, 30, [](eng::Canvas& cv) {
            cv.fillSolid([](float x, float y) { return eng::sdf::roundedBox(x, y, 115, 15, 114, 14, 13); },
                         eng::Rgba(0.42f, 0.26f, 0.12f), 1.5f);
            cv.fillSolid([](float x, float y) { return eng::sdf::roundedBox(x, y, 115, 15, 111, 11, 10); },
                         eng::Rgba(0.86f, 0.8f, 0.7f), 1.5f);
        }));
    track->setPosition(eng::Vec2(left + kBarWidth / 2, -14));
    addChild(track, 1);
    // Called for the name alone: the fill picture has to be made under kFillFrame before the
    // loading bar is created from that name.
    mergePanelFrame(kFillFrame, eng::Size(kBarWidth, 22), "bar");
    bar_ = eng::ui::LoadingBar::create(kFillFrame);
    bar_->setName("Bar");
    bar_->setPosition(eng::Vec2(left + kBarWidth / 2, -14));
    addChild(bar_, 2);
    // The rail sits at the bar's left end, so the pointer's own x is what pointerX returns: 50
    // percent is 111.
    auto* pointerRail = eng::Node::create();
    pointerRail->setPosition(eng::Vec2(left, 12));
    addChild(pointerRail, 3);
    pointer_ =
        eng::Sprite::createWithSpriteFrame(mergeDrawnFrame("merge/ticket_pointer.png", 28, 24, paintPointer));
    pointer_->setName("Pointer");
    pointerRail->addChild(pointer_);
    progress_ = eng::ui::Text::create("", kWestFont, 30);
    progress_->setTextColor(eng::Color4B(110, 60, 20, 255));
    progress_->setPosition(eng::Vec2(170, -14));
    addChild(progress_, 2);
}

// The bar and the pointer run separate sequences that stay in step because both begin with the
// same delay and use the same seconds per leg.
void LayerMergeTicketWin::run(const std::vector<BarLeg>& legs, int t1) {
    std::vector<eng::FiniteTimeAction*> barSteps, pointerSteps;
    barSteps.push_back(eng::DelayTime::create(kMoveDelay));
    pointerSteps.push_back(eng::DelayTime::create(kMoveDelay));
    double total = 0;
    for (const BarLeg& leg : legs) {
        barSteps.push_back(eng::ProgressFromTo::create(leg.seconds, static_cast<float>(leg.from),
                                                       static_cast<float>(leg.to)));
        // Puts the pointer at the leg's start; without it the second leg of a wrap would slide
        // back from the full end instead of starting from empty.
        pointerSteps.push_back(eng::Place::create(eng::Vec2(pointerX(leg.from), 0)));
        pointerSteps.push_back(eng::MoveTo::create(leg.seconds, eng::Vec2(pointerX(leg.to), 0)));
        total += leg.seconds;
    }
    // With no legs the sequences hold just their delay, so neither node needs an action.
    if (!legs.empty()) {
        bar_->runAction(eng::Sequence::createWithVector(barSteps));
        pointer_->runAction(eng::Sequence::createWithVector(pointerSteps));
    }
    // The texts follow once the bar has arrived; a whole chest's worth moves no bar but still
    // changes the badge.
    runAction(eng::Sequence::create(eng::DelayTime::create(kMoveDelay + total),
                                    eng::CallFunc::create([this, t1] { drawTexts(t1); })));
}

float LayerMergeTicketWin::barPercent() const { return bar_->getPercent(); }

float LayerMergeTicketWin::pointerPosition() const { return pointer_->getPositionX(); }

void LayerMergeTicketWin::show() { setVisible(true); }

// 32 tickets show "2/15"; the badge disappears while its number is 0.
void LayerMergeTicketWin::drawTexts(int t) {
    const int badge = badgeOf(t);
    badge_->setVisible(badge > 0);
    badgeText_->setString(std::to_string(badge));
    progress_->setString(std::to_string(t % kTicketsPerChest) + "/" + std::to_string(kTicketsPerChest));
}

}  // namespace qb
