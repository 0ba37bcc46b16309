/*
 * Builds and runs the tournament's ranking screen on top of the race model's static functions.
 * init loads the opponents, creates a scrolling list of rows and one extra row pinned below it,
 * then refresh chooses between the ranking and the not-ranked text. Scroll events re-evaluate the
 * pinned row, a one-second tick updates the timer, and both buttons end in close, which animates
 * the layer out before removing it.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "eng/ui/scroll_view.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_tournament.h"
#include "events/boards/node_event_timer.h"
#include "events/boards/node_tournament_row.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kTextTitle = 529, kTextRules = 530, kTextNotRanked = 531, kTextPlay = 532;
constexpr float kListWidth = 580;
// The window shows a little more than five rows.
constexpr float kViewHeight = 390;
const eng::Vec2 kListOrigin(70, 530);
}  // namespace

// d is roughly the index of the first row in view, and the pinned row shows when the player's own
// row is outside about five rows from there. At innerY -1875 (390 - 2265), 1875 / -75 + 24.8 =
// -0.2: index 4 gives 3.5 > 4.0, so it stays hidden, while index 5 gives 4.5 > 4.0 and shows.
bool LayerTournament::pinnedRowShows(int index, float innerY) {
    // Whole rows scrolled past, as the list counts them (the division truncates toward zero).
    const double d = std::abs(static_cast<int>(innerY)) / -75 + 24.8;
    return index + 0.5 < d || index - 0.5 > d + 4.2;
}

LayerTournament* LayerTournament::create() { return eng::createAndInit<LayerTournament>(); }

bool LayerTournament::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_wor_must");
    board_ui::dim(this, 150);
    eng::Sprite* back = board_art::panel(0x3c096c, 660, 1020);
    back->setPosition(eng::Vec2(360, 660));
    addChild(back);
    eng::Sprite* banner = board_art::panel(0xffb703, 520, 96);
    banner->setPosition(eng::Vec2(360, 1150));
    addChild(banner);
    eng::Label* title = board_ui::text(kTextTitle, 46, eng::Size(440, 70));
    title->setPosition(eng::Vec2(360, 1150));
    addChild(title);

    // Both loads come before any row or rank is made. getPlayerRank reloads scores only when fewer
    // than 30 are held, so without this the screen would rank against scores scaled at an earlier
    // moment.
    loadOpponentNames();
    loadOpponentStars(false);

    eng::Node* timerPlace = eng::Node::create();
    timerPlace->setPosition(eng::Vec2(380, 1060));
    addChild(timerPlace);
    timer_ = NodeEventTimer::create();
    timer_->attachTo(timerPlace, this);
    eng::Label* rules = board_ui::text(kTextRules, 26, eng::Size(560, 80), eng::Color3B(255, 230, 200));
    rules->setPosition(eng::Vec2(360, 985));
    addChild(rules);

    list_ = eng::ui::ScrollView::create();
    list_->setContentSize(eng::Size(kListWidth, kViewHeight));
    list_->setPosition(kListOrigin);
    list_->setInnerContainerSize(eng::Size(kListWidth, kListHeight));
    list_->setScrollBarEnabled(false);
    list_->addEventListener([this](eng::Ref*, eng::ui::ScrollView::EventType) { updatePinnedRow(); });
    addChild(list_.get());
    // With the player there are 31 places but 30 rows, so the last place has none. Row 0 sits at y
    // 2219 and row 29 at 44.
    for (int i = 0; i < kOpponents; ++i) {
        NodeTournamentRow* row = NodeTournamentRow::create(i);
        row->setPosition(eng::Vec2(kListWidth / 2, kListHeight - 46 - kRowStep * i));
        list_->addChild(row);
        rows_.emplace_back(row);
    }
    list_->jumpToTop();

    pinned_ = NodeTournamentRow::create(getPlayerRank());
    pinned_->setPosition(eng::Vec2(360, 470));
    addChild(pinned_.get(), 2);
    notRanked_ = board_ui::text(kTextNotRanked, 32, eng::Size(520, 120));
    notRanked_->setPosition(eng::Vec2(360, 700));
    addChild(notRanked_.get());

    eng::ui::Button* close = board_ui::button("X", eng::Size(84, 84), [this] { onTouch(kTagClose); });
    close->setPosition(eng::Vec2(650, 1150));
    addChild(close);
    eng::ui::Button* play = board_ui::button(kTextPlay, eng::Size(280, 100), [this] { onTouch(kTagPlay); });
    play->setPosition(eng::Vec2(360, 300));
    addChild(play);

    refresh();
    tick(0);
    schedule([this](float dt) { tick(dt); }, 1.0f, "tournament_tick");
    setScale(0.5f);
    runAction(eng::ScaleTo::create(0.2f, 1.0f));
    return true;
}

void LayerTournament::refresh() {
    const int index = getPlayerRank();
    // Index 29 or 30, with at most one opponent behind the player, counts as not ranked and swaps
    // the list for the text.
    const bool ranked = index <= 28;
    notRanked_->setVisible(!ranked);
    list_->setVisible(ranked);
    pinned_->setVisible(ranked);
    for (auto& row : rows_) row->refresh();
    pinned_->setIndex(index);
    if (ranked) updatePinnedRow();
}

void LayerTournament::updatePinnedRow() {
    // The scroll listener is attached before pinned_ is created, so an event in between finds it
    // null. A hidden list must not bring the pinned row back either.
    if (!list_ || !pinned_ || !list_->isVisible()) return;
    pinned_->setVisible(pinnedRowShows(getPlayerRank(), list_->getInnerContainerPosition().y));
}

void LayerTournament::tick(float) {
    // getTimeLeft gives -1 for a finished race, which is shown as 0.
    if (timer_) timer_->showTimeLeft(std::max(getTimeLeft(), 0));
}

void LayerTournament::onTouch(int tag) { close(tag == kTagPlay); }

void LayerTournament::close(bool thenPlay) {
    // A second tap during the 0.33 s of closing would otherwise queue another sequence and open
    // the level start twice.
    if (closing_) return;
    closing_ = true;
    playSoundEffect("yk_for_short");
    runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.5f), eng::DelayTime::create(0.13f),
                                    eng::CallFunc::create([this, thenPlay] {
                                        if (thenPlay) SceneHome::showLayer(SceneHome::kLayerLevelStart);
                                        // Comes last because removal can release this layer.
                                        removeFromParent();
                                    })));
}

}  // namespace qb
