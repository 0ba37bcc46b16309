/*
 * Builds a ranking row's children once with empty texts, then fills them from LayerTournament by
 * the row's index. Because refresh rereads everything from index_, setIndex can turn an existing
 * row into another place without building new nodes.
 */
#include "events/boards/node_tournament_row.h"

#include <string>

#include "core/text_table.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_tournament.h"

namespace qb {

namespace {
// Colours as 0xRRGGBB for the first three places, looked up by the zero-based index.
const unsigned kMedals[3] = {0xffd166, 0xced4da, 0xdda15e};
}

NodeTournamentRow* NodeTournamentRow::create(int index) {
    return eng::createAndInit<NodeTournamentRow>(index);
}

bool NodeTournamentRow::init(int index) {
    if (!eng::Node::init()) return false;
    index_ = index;
    addChild(board_art::panel(0x5e548e, static_cast<int>(kWidth), static_cast<int>(kHeight)));
    // Same size and position as the base panel and added after it, so when visible it covers that
    // panel. The texts and pictures use z-order 2 to stay above both.
    highlight_ = board_art::panel(0xf4a261, static_cast<int>(kWidth), static_cast<int>(kHeight));
    addChild(highlight_);
    place_ = board_ui::text("", 30);
    place_->setPosition(eng::Vec2(-240, 0));
    addChild(place_, 2);
    name_ = board_ui::text("", 28);
    name_->setAnchorPoint(eng::Vec2(0, 0.5f));
    name_->setPosition(eng::Vec2(-195, 0));
    addChild(name_, 2);
    // Coin and prize text hang on one node, so a single setVisible in refresh hides both.
    prizeBadge_ = eng::Node::create();
    prizeBadge_->setPosition(eng::Vec2(90, 0));
    addChild(prizeBadge_, 2);
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    coin->setScale(0.6f);
    coin->setPosition(eng::Vec2(-45, 0));
    prizeBadge_->addChild(coin);
    prize_ = board_ui::text("", 24, eng::Color3B(255, 230, 120));
    prize_->setAnchorPoint(eng::Vec2(0, 0.5f));
    prize_->setPosition(eng::Vec2(-25, 0));
    prizeBadge_->addChild(prize_);
    eng::Sprite* star = board_art::star();
    star->setScale(0.55f);
    star->setPosition(eng::Vec2(200, 0));
    addChild(star, 2);
    stars_ = board_ui::text("", 28);
    stars_->setPosition(eng::Vec2(245, 0));
    addChild(stars_, 2);
    // Must follow the creation of all the labels, since refresh uses them without a null test.
    refresh();
    return true;
}

void NodeTournamentRow::setIndex(int index) {
    index_ = index;
    refresh();
}

void NodeTournamentRow::refresh() {
    highlight_->setVisible(index_ == LayerTournament::getPlayerRank());
    // Index 0 is shown as place 1.
    place_->setString(std::to_string(index_ + 1));
    // The index test also keeps the medal lookup inside its three entries. The shifts split the
    // colour into bytes: 0xffd166 gives red 255, green 209, blue 102. Later places are white.
    place_->setTextColor(index_ < 3 ? eng::Color4B((kMedals[index_] >> 16) & 255,
                                                   (kMedals[index_] >> 8) & 255, kMedals[index_] & 255, 255)
                                    : eng::Color4B(255, 255, 255, 255));
    name_->setString(LayerTournament::getName(index_));
    const int prize = LayerTournament::getPrize(index_);
    // Rows beyond the prize places hide the badge, yet getPrize is still asked for them and the
    // hidden text is still set.
    prizeBadge_->setVisible(index_ < LayerTournament::kPrizePlaces);
    prize_->setString(TextTable::formatThousands(prize));
    stars_->setString(std::to_string(LayerTournament::getRowStars(index_)));
}

}  // namespace qb
