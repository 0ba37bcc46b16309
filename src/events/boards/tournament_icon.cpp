/*
 * Binds the tournament's icon to a place on the home screen and refreshes it each second and
 * whenever kRefreshNotice is posted. Unlike the visuals, this node is added to the home, so hiding
 * the place does not hide the node that carries the schedule.
 */
#include "events/boards/tournament_icon.h"

#include <string>

#include "core/game_clock.h"
#include "core/sound.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/layer_tournament.h"
#include "home/scene_home.h"

namespace qb {

namespace {
constexpr int kLayerTournament = 4;
}

TournamentIcon* TournamentIcon::create() { return eng::createAndInit<TournamentIcon>(); }

// The observer's callback captures this, so it must not outlive the icon.
TournamentIcon::~TournamentIcon() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void TournamentIcon::attachTo(eng::Node* place, eng::Node* home) {
    place_ = place;
    // Comes before the first refresh, which asks for the player's rank among the opponents.
    if (LayerTournament::getTimeLeft() >= 1) LayerTournament::loadOpponentStars(false);
    eng::Sprite* star = board_art::star();
    star->setScale(0.95f);
    parts_ = board_ui::homeIcon(place, 0x7b2cbf, star, [this] { onTouch(); });
    if (home) home->addChild(this, 0, kName);
    eng::NotificationCenter::getInstance()->addObserver(this, kRefreshNotice, [this] { refresh(); });
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, "tournament_icon_refresh");
}

void TournamentIcon::refresh() {
    const int left = LayerTournament::getTimeLeft();
    if (place_) place_->setVisible(left > 0);
    const int index = LayerTournament::getPlayerRank();
    // The rank is zero-based: 28 shows the badge with "29", while 29 hides it.
    parts_.badge->setVisible(index <= 28);
    parts_.badgeText->setString(std::to_string(index + 1));
    parts_.time->setString(formatDuration(left));
}

void TournamentIcon::onTouch() {
    playSoundEffect("yk_cli_equivalent");
    SceneHome::showLayer(kLayerTournament);
}

}  // namespace qb
