/*
 * Draws the board and plays back what roll() and build() return, so the player sees hops, dice,
 * buildings and payouts in sequence. The shown cash, position and building count are separate
 * copies that the animations advance, and they are read again from the getters when a reward
 * sequence ends. A counter, busy_, goes up before a sequence starts and must come down once when
 * it ends, even if a popup on another layer finishes it. While it is up, closing, rolling and
 * building are refused and refresh() leaves the pawn to its hops.
 */
#include <algorithm>
#include <cstdlib>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/inventory.h"
#include "core/item_coins.h"
#include "core/layer_message.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "core/text_table.h"
#include "eng/action/actions.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/boards/layer_monopoly.h"
#include "events/boards/layer_monopoly_gift.h"
#include "events/boards/layer_monopoly_rewards.h"
#include "home/scene_home.h"

namespace qb {

namespace {
// Seven cells of 94 from x = 31 span 658 points and end at 689, which centres the board on x =
// 360.
constexpr float kCell = 94;
constexpr float kBoardLeft = 31;
constexpr float kBoardBottom = 330;
// Half of seven cells is 3.5, so the centre lies at y = 330 + 329 = 659, in the coordinates of
// board_.
const eng::Vec2 kBoardCentre(360, kBoardBottom + 3.5f * kCell);
constexpr float kHopSeconds = 0.23f;
// How far the board stands higher on a tall screen.
constexpr float kTallShift = 80;
// Added to the base height of 25 in hopTo(), so a hop rises 43 points.
constexpr float kPawnLift = 18;
constexpr int kTextTitle = 299, kTextRoll = 300, kTextNoDice = 301, kTextPlay = 302, kTextReward = 303;
constexpr int kTextStartOver = 305;
// The game's generic message layout.
constexpr const char* kMessageLayout = "io_cage_linker.csb";
constexpr int kTextBuild = 304, kTextRandomTitle = 306, kTextFinalTitle = 312, kTextFinalMessage = 313;
constexpr int kTextCollect = 248;
// Item flights end here, and so do coin flights when there is no SceneHome instance to give a
// target.
const eng::Vec2 kCoinTarget(55, 1220);
const eng::Color3B kPriceShort(255, 0, 0);
const eng::Color3B kPriceReady(194, 114, 218);

// Tile colours: the four corners gold, coin squares yellow, item squares blue, surprises purple.
unsigned tileColour(int tile) {
    switch (LayerMonopoly::tileEffect(tile).kind) {
        case LayerMonopoly::Landing::Cash:
        case LayerMonopoly::Landing::Plane:
        case LayerMonopoly::Landing::Gift:
            return 0xffc857;
        case LayerMonopoly::Landing::Coins:
            return 0xffe66d;
        case LayerMonopoly::Landing::Item:
            return 0x7fc8f8;
        case LayerMonopoly::Landing::RandomReward:
            return 0xc77dff;
        case LayerMonopoly::Landing::Nothing:
            break;
    }
    // Tile 18 is the corner without an effect, so its gold has to be set by number; the other
    // empty tiles alternate between two pale shades.
    return tile == 18 ? 0xffc857 : (tile % 2 ? 0xf1faee : 0xd8f3dc);
}

// Sites fill rows of four from left to right, the top row first. Index 5 is column 1, row 1: x =
// 360 - 0.5 * 112 = 304 and y = 659 + 10 = 669.
eng::Vec2 sitePosition(int index) {
    const int col = index % 4, row = index / 4;
    return eng::Vec2(360 + (col - 1.5f) * 112, kBoardCentre.y + (1 - row) * 140 + 10);
}

// The coin sits above the node's origin and the text below it, so callers place and scale the pair
// as one mark.
eng::Node* coinWithAmount(const std::string& amount, float size) {
    eng::Node* node = eng::Node::create();
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    coin->setScale(0.9f);
    coin->setPosition(eng::Vec2(0, 12));
    node->addChild(coin);
    eng::Label* label = board_ui::text(amount, size);
    label->setPosition(eng::Vec2(0, -22));
    node->addChild(label);
    return node;
}
}  // namespace

// Walks the edge of a 7 by 7 grid clockwise from the bottom right corner: tile 0 is bottom right,
// 6 bottom left, 12 top left, 18 top right, and 19 to 23 come down the right side. Tile 8 has
// column 0 and row 2, so it lies at x = 78, y = 565. The result is in board_ coordinates, not
// screen ones.
eng::Vec2 LayerMonopoly::tilePosition(int tile) {
    // The second modulo brings negative numbers into range as well: -1 becomes kTiles - 1.
    const int t = ((tile % kTiles) + kTiles) % kTiles;
    int col = 0, row = 0;
    if (t <= 6) {
        col = 6 - t;
    } else if (t <= 12) {
        row = t - 6;
    } else if (t <= 18) {
        col = t - 12;
        row = 6;
    } else {
        col = 6;
        row = 24 - t;
    }
    return eng::Vec2(kBoardLeft + kCell / 2 + col * kCell, kBoardBottom + kCell / 2 + row * kCell);
}

LayerMonopoly* LayerMonopoly::create() { return eng::createAndInit<LayerMonopoly>(); }

bool LayerMonopoly::init() {
    if (!eng::Layer::init()) return false;
    playSoundEffect("yk_tai_calendar");
    convertTickets();
    const int owed = payFinalIfComplete();
    // The shown copies are read after payFinalIfComplete(), so the board opens with the state that
    // call leaves behind.
    shownCash_ = getCash();
    shownPosition_ = getPosition();
    shownBuilt_ = getBuildingsBuilt();
    board_ui::dim(this, 255, eng::Color3B(64, 145, 108));
    buildBoard();
    buildBars();
    // This has to run before busy_ is raised below, because refresh() puts the pawn on its tile
    // just while the board is idle.
    refresh();
    schedule([this](float dt) { tick(dt); }, 1.0f, "monopoly_tick");
    // Fills the countdown at once; the label is created empty and would stay so until the first
    // scheduled tick.
    tick(0);
    // At most one popup opens here, a final reward taking precedence over a pending gift. The
    // raised busy_ is given back by the collect button of the final reward, or by
    // afterBuildingReward() when the gift closes.
    if (owed > 0) {
        ++busy_;
        showFinalReward(owed);
    } else if (getGiftOpens() > 0) {
        // A gift the app closed on before its boxes were opened.
        ++busy_;
        addChild(LayerMonopolyGift::create(this), 40, LayerMonopolyGift::kName);
    }
    return true;
}

void LayerMonopoly::buildBoard() {
    board_ = eng::Node::create();
    addChild(board_.get());
    // Tiles, sites, pawn and floating texts are children of board_, so this one shift moves them
    // together. Anything on the layer itself needs its position converted first.
    if (isTallScreen()) board_->setPositionY(kTallShift);
    eng::Sprite* felt = board_art::panel(0x2d6a4f, 680, 680);
    felt->setPosition(kBoardCentre);
    board_->addChild(felt);
    eng::Sprite* inner = board_art::panel(0x95d5b2, 476, 476);
    inner->setPosition(kBoardCentre);
    board_->addChild(inner);
    for (int t = 0; t < kTiles; ++t) {
        eng::Sprite* square = board_art::tile(tileColour(t));
        square->setPosition(tilePosition(t));
        // Names count from one, so tile 0 is "Node_1" and tile 12 is "Node_13".
        square->setName("Node_" + std::to_string(t + 1));
        board_->addChild(square);
        const TileEffect effect = tileEffect(t);
        const eng::Vec2 mid(46, 46);
        eng::Node* mark = nullptr;
        switch (effect.kind) {
            case Landing::Cash: {
                eng::Node* start = eng::Node::create();
                eng::Label* go = board_ui::text("GO", 30, eng::Color3B(200, 30, 40));
                go->setPosition(eng::Vec2(0, 14));
                start->addChild(go);
                eng::Label* cash = board_ui::text("+3000", 20);
                cash->setPosition(eng::Vec2(0, -20));
                start->addChild(cash);
                mark = start;
                break;
            }
            case Landing::Coins:
                mark = coinWithAmount(std::to_string(effect.amount), 20);
                break;
            case Landing::Item: {
                // The icon may be null; the tile then stays without a mark.
                mark = Inventory::createItemIcon(effect.item, 1, 0, false);
                if (mark) mark->setScale(0.45f);
                break;
            }
            case Landing::RandomReward:
                mark = board_ui::text("?", 56);
                break;
            case Landing::Plane: {
                eng::Sprite* p = board_art::plane();
                p->setScale(0.6f);
                mark = p;
                break;
            }
            case Landing::Gift: {
                eng::Sprite* g = board_art::gift();
                g->setScale(0.8f);
                mark = g;
                break;
            }
            case Landing::Nothing:
                break;
        }
        if (mark) {
            mark->setPosition(mid);
            square->addChild(mark);
        }
    }
    // Site and building share one spot, and refresh() shows one or the other depending on
    // shownBuilt_.
    for (int i = 0; i < kBuildings; ++i) {
        sites_[i] = board_art::site();
        sites_[i]->setPosition(sitePosition(i));
        board_->addChild(sites_[i].get());
        buildings_[i] = board_art::building(i);
        buildings_[i]->setPosition(sitePosition(i));
        board_->addChild(buildings_[i].get(), 1);
    }
    pawn_ = board_art::pawn();
    // An anchor near the lower edge makes the pawn's position its foot, so it stands on a tile
    // instead of being centred on it.
    pawn_->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    board_->addChild(pawn_.get(), 10);
}

void LayerMonopoly::buildBars() {
    // The top bar; on a tall screen it stands a further 80 points above the board.
    eng::Node* topBar = eng::Node::create();
    addChild(topBar, 2);
    if (isTallScreen()) topBar->setPositionY(2 * kTallShift);
    eng::Sprite* top = board_art::panel(0x7f4f24, 700, 200);
    top->setPosition(eng::Vec2(360, 1160));
    topBar->addChild(top);
    eng::Label* title = board_ui::text(kTextTitle, 52, eng::Size(440, 70), eng::Color3B(255, 230, 150));
    title->setPosition(eng::Vec2(360, 1215));
    topBar->addChild(title);
    // The buttons of this layer pass a tag to onButton(), which holds the checks for a closing or
    // busy board in one place.
    closeButton_ = board_ui::button("X", eng::Size(84, 84), [this] { onButton(kTagClose); });
    closeButton_->setPosition(eng::Vec2(650, 1215));
    topBar->addChild(closeButton_.get());

    eng::Sprite* cashBack = board_art::panel(0x432818, 240, 64);
    cashBack->setPosition(eng::Vec2(190, 1115));
    topBar->addChild(cashBack);
    eng::Sprite* note = board_art::tile(0x52b788);
    note->setScale(0.5f, 0.36f);
    note->setPosition(eng::Vec2(100, 1115));
    topBar->addChild(note);
    eng::Label* dollar = board_ui::text("$", 30);
    dollar->setPosition(eng::Vec2(100, 1115));
    topBar->addChild(dollar);
    cashText_ = board_ui::text("0", 34);
    cashText_->setPosition(eng::Vec2(210, 1115));
    topBar->addChild(cashText_.get());

    eng::Sprite* extraBack = board_art::panel(0x432818, 240, 64);
    extraBack->setPosition(eng::Vec2(530, 1115));
    topBar->addChild(extraBack);
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    coin->setScale(0.9f);
    coin->setPosition(eng::Vec2(440, 1115));
    topBar->addChild(coin);
    extraText_ = board_ui::text("+0", 34, eng::Color3B(255, 230, 120));
    extraText_->setPosition(eng::Vec2(550, 1115));
    topBar->addChild(extraText_.get());

    eng::Sprite* bottom = board_art::panel(0x7f4f24, 700, 300);
    bottom->setPosition(eng::Vec2(360, 160));
    addChild(bottom);
    timeText_ = board_ui::text("", 30, eng::Color3B(255, 240, 200));
    timeText_->setPosition(eng::Vec2(360, 280));
    addChild(timeText_.get());

    rollButton_ = board_ui::button(kTextRoll, eng::Size(300, 120), [this] { onButton(kTagRoll); });
    rollButton_->setPosition(eng::Vec2(330, 160));
    addChild(rollButton_.get());
    eng::Sprite* dieIcon = board_art::die(5);
    dieIcon->setPosition(eng::Vec2(560, 160));
    // This icon and the two ticket bar sprites below have no member; refresh() and refreshPanels()
    // find them by name, so the names must match.
    dieIcon->setName("DiceIcon");
    addChild(dieIcon);
    diceText_ = board_ui::text("x3", 40);
    diceText_->setPosition(eng::Vec2(560, 105));
    addChild(diceText_.get());

    hintText_ = board_ui::text(kTextNoDice, 28, eng::Size(600, 90));
    hintText_->setPosition(eng::Vec2(360, 230));
    addChild(hintText_.get());
    ticketText_ = board_ui::text("0/12", 30);
    ticketText_->setPosition(eng::Vec2(360, 165));
    // The text is added before the bar it lies on, so the order comes from the z values: back 0,
    // fill 1, text 2.
    addChild(ticketText_.get(), 2);
    eng::Sprite* barBack = board_art::panel(0x432818, 320, 40);
    barBack->setPosition(eng::Vec2(360, 165));
    barBack->setName("TicketBar");
    addChild(barBack);
    eng::Sprite* barFill = board_art::panel(0x80ed99, 320, 40);
    // Anchored at its left edge, x = 360 - 160 = 200, the fill grows to the right when refresh()
    // scales it.
    barFill->setAnchorPoint(eng::Vec2(0, 0.5f));
    barFill->setPosition(eng::Vec2(200, 165));
    barFill->setName("TicketFill");
    addChild(barFill, 1);
    playButton_ = board_ui::button(kTextPlay, eng::Size(260, 90), [this] { onButton(kTagPlay); });
    playButton_->setPosition(eng::Vec2(360, 85));
    addChild(playButton_.get());

    // Button and price belong to board_ because they sit on the next free site; refreshPanels()
    // moves them there.
    buildButton_ = board_ui::button(kTextBuild, eng::Size(140, 50), [this] { onButton(kTagBuild); });
    board_->addChild(buildButton_.get(), 5);
    buildPriceText_ = board_ui::text("", 24);
    board_->addChild(buildPriceText_.get(), 5);
}

// Redraws from two sources: cash, position and buildings come from the shown copies, which may lag
// behind during an animation, while dice, tickets and extra coins are read live from their
// getters.
void LayerMonopoly::refresh() {
    cashText_->setString(TextTable::formatThousands(shownCash_));
    extraText_->setString("+" + TextTable::formatThousands(getExtraCoins()));
    const int dice = getDice();
    diceText_->setString("x" + std::to_string(dice));
    // Counts of two digits or more shrink to 0.875 of the size.
    diceText_->setScale(dice >= 10 ? 0.7f / 0.8f : 1.0f);
    for (int i = 0; i < kBuildings; ++i) {
        buildings_[i]->setVisible(i < shownBuilt_);
        sites_[i]->setVisible(i >= shownBuilt_);
    }
    // During a move the hop actions own the pawn, and setting its position here would make it
    // jump.
    if (!isBusy()) pawn_->setPosition(tilePosition(shownPosition_) + eng::Vec2(0, -30));
    // Just the remainder towards the next batch is shown, so the bar starts again at zero after a
    // full one.
    const int tickets = getTickets() % kTicketsPerBatch;
    ticketText_->setString(std::to_string(tickets) + "/12");
    if (eng::Node* fill = getChildByName("TicketFill")) {
        // The share is cut to whole percent: 5 tickets give 500 / 12 = 41, a scale of 0.41. The
        // lower bound keeps the scale from becoming zero with no tickets.
        fill->setScaleX(std::max(0.001f, static_cast<float>(tickets * 100 / 12) / 100.0f));
    }
    refreshPanels();
}

// Chooses which controls are offered. The build button appears on the next site while the board is
// idle; below it stands either the dice count or, with no dice left, the hint, ticket bar and play
// button. It compares prices with shownCash_, so a button does not react to cash the player has
// not yet seen arrive.
void LayerMonopoly::refreshPanels() {
    const bool idle = !isBusy();
    const int built = shownBuilt_;
    const bool next = built < kBuildings;
    if (next) {
        const int price = buildCost[built];
        const eng::Vec2 at = sitePosition(built);
        buildPriceText_->setString(TextTable::formatThousands(price));
        buildPriceText_->setTextColor(shownCash_ >= price
                                          ? eng::Color4B(kPriceReady.r, kPriceReady.g, kPriceReady.b, 255)
                                          : eng::Color4B(kPriceShort.r, kPriceShort.g, kPriceShort.b, 255));
        buildPriceText_->setPosition(at + eng::Vec2(0, 2));
        buildButton_->setPosition(at + eng::Vec2(0, -36));
    }
    buildPriceText_->setVisible(next && idle);
    buildButton_->setVisible(next && idle);
    // An unaffordable building keeps its button, but faded; build() decides whether the purchase
    // goes through.
    if (buildButton_)
        buildButton_->setOpacity(next && shownCash_ >= buildCost[std::min(built, kBuildings - 1)] ? 255
                                                                                                  : 150);

    const bool hasDice = getDice() > 0;
    // With the next building affordable the player builds first.
    const bool rollShown = hasDice && !(next && shownCash_ >= buildCost[std::min(built, kBuildings - 1)]);
    // Visibility ignores idle on purpose of layout: during a move the roll button stays in place
    // and is just disabled.
    rollButton_->setVisible(rollShown);
    static_cast<eng::ui::Button*>(rollButton_.get())->setEnabled(rollShown && idle);
    if (eng::Node* icon = getChildByName("DiceIcon")) icon->setVisible(hasDice);
    diceText_->setVisible(hasDice);
    const bool noDice = !hasDice;
    hintText_->setVisible(noDice);
    ticketText_->setVisible(noDice);
    playButton_->setVisible(noDice);
    if (eng::Node* bar = getChildByName("TicketBar")) bar->setVisible(noDice);
    if (eng::Node* fill = getChildByName("TicketFill")) fill->setVisible(noDice);
}

// Time below zero is shown as zero; the tick changes the label and does not close the layer.
void LayerMonopoly::tick(float) { timeText_->setString(formatDuration(std::max(getTimeLeft(), 0))); }

// Entry point for the buttons. Once closing_ is set no tag does anything, so a second tap during
// the fade cannot start another closing or a move.
void LayerMonopoly::onButton(int tag) {
    if (closing_) return;
    switch (tag) {
        case kTagClose: {
            // A move, a plane or a building still being shown finishes first, so what it pays is
            // seen before the board goes.
            if (isBusy()) return;
            closing_ = true;
            playSoundEffect("yk_cli_equivalent");
            // The layer is removed after 0.3 + 0.48 = 0.78 seconds. The notification goes out
            // before removeFromParent(), since the layer may be destroyed by that call.
            runAction(eng::Sequence::create(
                eng::FadeOut::create(0.3f), eng::DelayTime::create(0.48f), eng::CallFunc::create([this] {
                    eng::NotificationCenter::getInstance()->postNotification(SceneHome::kCheckShowLayer);
                    removeFromParent();
                })));
            break;
        }
        case kTagPlay:
            // Play has no busy check, so it also works while a move is being shown.
            playSoundEffect("yk_cli_equivalent");
            SceneHome::showLayer(SceneHome::kLayerLevelStart);
            break;
        case kTagRoll: {
            if (isBusy()) return;
            Move move;
            // A false result means there is nothing to show, and the board stays as it was.
            if (!roll(move)) return;
            playSoundEffect("yk_dis_russia");
            showMove(move);
            break;
        }
        case kTagBuild: {
            // From the tap until the building's reward popup closes the button does nothing.
            if (isBusy()) return;
            BuildResult result;
            // The random draw is passed in from here, and build() fills the result that
            // showBuilding() plays.
            if (!build(result, lrand48())) return;
            showBuilding(result);
            break;
        }
        default:
            break;
    }
}

// Starts the chain showMove(), hopTo() for each step, then land(). The busy_ raised here is
// lowered in land(), or by the popup that land() opens.
void LayerMonopoly::showMove(const Move& move) {
    ++busy_;
    // Called after busy_ goes up, so the roll button is disabled and the dice count updated
    // without moving the pawn.
    refresh();
    const eng::Vec2 places[2] = {kBoardCentre + eng::Vec2(-52, 0), kBoardCentre + eng::Vec2(67, 0)};
    const int values[2] = {move.die1, move.die2};
    for (int i = 0; i < 2; ++i) {
        eng::Sprite* d = board_art::die(values[i]);
        d->setPosition(places[i] + eng::Vec2(0, 120));
        d->setName("Dice" + std::to_string(i + 1));
        board_->addChild(d, 20);
        // The second die starts 0.04 seconds after the first. Each falls for 0.5 seconds, lies for
        // 1.8, fades and removes itself.
        d->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.04f * i),
            eng::Spawn::create(eng::JumpTo::create(0.5f, places[i], 60, 2), eng::RotateBy::create(0.5f, 720)),
            eng::DelayTime::create(1.8f), eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
    }
    // The pawn starts 1.34 seconds in, when the dice have settled but are still visible. The move
    // is captured by copy because the caller's object is gone by then.
    board_ui::after(this, 1.34f, [this, move] { hopTo(move, 0); });
}

// Plays one step and calls itself for the next from the end of the hop. With four steps it runs
// for 0, 1, 2 and 3, and the call with 4 goes to land(). An empty list lands at once.
void LayerMonopoly::hopTo(const Move& move, size_t step) {
    if (step >= move.steps.size()) {
        land(move);
        return;
    }
    const Step s = move.steps[step];
    playSoundEffect("yk_sha_fridge");
    pawn_->runAction(eng::Sequence::create(
        eng::JumpTo::create(kHopSeconds, tilePosition(s.tile) + eng::Vec2(0, -30), 25 + kPawnLift, 1),
        eng::CallFunc::create([this, move, step, s] {
            shownPosition_ = s.tile;
            shownCash_ += s.cash;
            addFloatingText(tilePosition(s.tile) + eng::Vec2(0, 25), "+" + std::to_string(s.cash),
                            eng::Color3B(180, 255, 180));
            cashText_->setString(TextTable::formatThousands(shownCash_));
            // planeAfter is a step index: the plane flies after that hop and the remaining steps
            // wait for it. A value matching no index, such as -1, means no flight. The cast keeps
            // the comparison signed.
            if (static_cast<int>(step) == move.planeAfter) {
                flyPlaneThen([this, move, step] { hopTo(move, step + 1); });
            } else {
                hopTo(move, step + 1);
            }
        })));
}

void LayerMonopoly::flyPlaneThen(std::function<void()> next) {
    playSoundEffect("yk_pat_exam");
    eng::Sprite* p = board_art::plane();
    p->setPosition(eng::Vec2(-120, 500));
    addChild(p, 30);
    p->runAction(eng::Sequence::create(eng::MoveTo::create(1.5f, eng::Vec2(840, 900)),
                                       eng::CallFunc::create([] { playSoundEffect("yk_con_when"); }),
                                       eng::DelayTime::create(0.6f), eng::CallFunc::create(std::move(next)),
                                       eng::RemoveSelf::create()));
}

// Shows what the final tile gives and ends the move. Of the shown values it changes cash alone;
// coins and items just get their flights, and a surprise or gift hands the rest to a popup.
void LayerMonopoly::land(const Move& move) {
    const eng::Vec2 at = tilePosition(move.landing);
    eng::Node* flights = board_ui::flightParent(this);
    // The tile position belongs to board_, which may be shifted, while the flight runs in another
    // parent, so it has to be converted.
    const eng::Vec2 from = board_ui::convert(board_.get(), flights, at);
    const eng::Vec2 coinsTo = SceneHome::instance ? SceneHome::coinsFlyTarget() : kCoinTarget;
    // Set when a popup takes over the raised busy_. Lowering it here as well would free the board
    // while the popup is still open.
    bool waits = false;
    switch (move.effect.kind) {
        case Landing::Cash:
            shownCash_ += move.effect.amount;
            addFloatingText(at + eng::Vec2(0, 60), "+" + TextTable::formatThousands(move.effect.amount),
                            eng::Color3B(255, 240, 120));
            break;
        case Landing::Coins:
            ItemCoins::playCoinsFlyDisplay(flights, from, coinsTo, move.effect.amount);
            break;
        case Landing::Item:
            playSoundEffect("yk_ope_in_place");
            Inventory::playItemFlyDisplay(move.effect.item, flights, from, kCoinTarget, move.effect.amount,
                                          0.6f);
            break;
        case Landing::RandomReward:
            showRandomReward(move.randomKind);
            waits = true;
            break;
        case Landing::Gift: {
            LayerMonopolyGift* gift = LayerMonopolyGift::create(this);
            addChild(gift, 40, LayerMonopolyGift::kName);
            waits = true;
            break;
        }
        // The flight itself was already played between the hops, so nothing is left to do for this
        // tile.
        case Landing::Plane:
        case Landing::Nothing:
            break;
    }
    if (!waits) {
        // Lowered before refresh(), which needs the idle state to enable rolling and settle the
        // pawn.
        --busy_;
        refresh();
    }
}

// Shows a surprise for two seconds and closes without a tap. It relies on busy_ still being raised
// from showMove().
void LayerMonopoly::showRandomReward(int kind) {
    playSoundEffect("yk_sha_destroy");
    eng::Node* popup = eng::Node::create();
    addChild(popup, 40, "ui_monopoly_rand_reward");
    board_ui::dim(popup, 150);
    eng::Sprite* back = board_art::panel(0xfff1d0, 480, 380);
    back->setPosition(eng::Vec2(360, 660));
    popup->addChild(back);
    // The kind is added to the first title number, so kind 2 uses text 308; kinds and titles must
    // keep the same order.
    eng::Label* title =
        board_ui::text(kTextRandomTitle + kind, 40, eng::Size(420, 60), eng::Color3B(120, 60, 20));
    title->setPosition(eng::Vec2(360, 800));
    popup->addChild(title);
    eng::Node* icon = nullptr;
    std::string value;
    if (kind == kRandomCash) {
        eng::Sprite* note = board_art::tile(0x52b788);
        note->setScale(1.2f, 0.8f);
        icon = note;
        value = std::to_string(kRandomCashAmount);
        // Added to the shown copy now, but the counter on the board changes with the refresh() at
        // the end of the popup.
        shownCash_ += kRandomCashAmount;
    } else if (kind == kRandomDie) {
        icon = board_art::die(6);
        value = "+1";
    } else {
        // Any kind other than cash or die ends up here, so the icon is set on every path before it
        // is used below.
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
        icon = coin;
        value = "+" + std::to_string(kRandomExtraAmount);
    }
    icon->setPosition(eng::Vec2(360, 670));
    popup->addChild(icon);
    eng::Label* amount = board_ui::text(value, 44);
    amount->setPosition(eng::Vec2(360, 560));
    popup->addChild(amount);
    popup->setScale(0.3f);
    popup->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.0f), eng::DelayTime::create(1.75f),
                                           eng::CallFunc::create([this] {
                                               playSoundEffect("yk_lea_voronoi");
                                               // The board is released before the popup's last 0.3
                                               // seconds of fading.
                                               --busy_;
                                               refresh();
                                           }),
                                           eng::FadeOut::create(0.3f), eng::RemoveSelf::create()));
}

// Plays a purchase that build() has already accepted: the price leaves the counter first, the
// building pops up after 0.25 seconds and the rewards layer opens after 2.1. busy_ stays raised
// until afterBuildingReward(), or until the final reward is collected.
void LayerMonopoly::showBuilding(const BuildResult& result) {
    ++busy_;
    shownCash_ -= result.price;
    // Kept until the building's own reward has been shown; a value above zero makes
    // afterBuildingReward() continue with the final reward.
    pendingFinal_ = result.finalCoins;
    refresh();
    const int i = result.index;
    board_ui::after(this, 0.25f, [this, i] {
        playSoundEffect("yk_clo_gc");
        // Site and building are switched by hand because shownBuilt_ is not raised yet; a
        // refresh() at this point would hide the new building again.
        sites_[i]->setVisible(false);
        eng::Node* b = buildings_[i].get();
        b->setVisible(true);
        b->setScale(0);
        b->setOpacity(0);
        // The fade runs beside a stretch and squash: tall at 1.5, flat at 0.8, slightly tall at
        // 1.05, then normal, 0.7 seconds in total.
        b->runAction(eng::Spawn::create(eng::FadeIn::create(0.5f),
                                        eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.0f, 1.5f),
                                                              eng::ScaleTo::create(0.2f, 1.1f, 0.8f),
                                                              eng::ScaleTo::create(0.1f, 1.0f, 1.05f),
                                                              eng::ScaleTo::create(0.1f, 1.0f))));
    });
    board_ui::after(this, 1.2f, [] { playSoundEffect("yk_pla_shy"); });
    board_ui::after(this, 2.1f, [this, result] {
        addChild(LayerMonopolyRewards::create(this, result.index, result.rewards), 40,
                 LayerMonopolyRewards::kName);
    });
}

// Ends a reward sequence; the gift layer calls it too. Without a pending final reward it releases
// the board and reads the shown values again, which removes any difference left by the animations.
void LayerMonopoly::afterBuildingReward() {
    if (pendingFinal_ > 0) {
        const int coins = pendingFinal_;
        // Cleared before the popup opens, so a later call cannot show the same reward twice.
        pendingFinal_ = 0;
        // Keeps the full town on screen behind the final reward. busy_ is not lowered on this
        // path; the collect button does that.
        shownBuilt_ = kBuildings;
        refresh();
        showFinalReward(coins);
        return;
    }
    // The lower bound keeps an extra call from pushing the counter below zero, which would upset
    // the next sequence.
    busy_ = std::max(0, busy_ - 1);
    shownCash_ = getCash();
    shownBuilt_ = getBuildingsBuilt();
    shownPosition_ = getPosition();
    refresh();
}

// Shows the payout for a complete town. The caller must have raised busy_, as init() does and as
// afterBuildingReward() leaves it, because collecting lowers it by one.
void LayerMonopoly::showFinalReward(int coins) {
    playSoundEffect("yk_cup_imagine");
    eng::Node* panel = eng::Node::create();
    addChild(panel, 45, "ui_dream_dash_level_complete");
    board_ui::dim(panel, 150);
    eng::Sprite* back = board_art::panel(0xfff1d0, 560, 520);
    back->setPosition(eng::Vec2(360, 660));
    panel->addChild(back);
    eng::Label* title = board_ui::text(kTextFinalTitle, 44, eng::Size(480, 70), eng::Color3B(120, 60, 20));
    title->setPosition(eng::Vec2(360, 860));
    panel->addChild(title);
    eng::Label* message = board_ui::text(kTextFinalMessage, 28, eng::Size(480, 90), eng::Color3B(90, 50, 20));
    message->setPosition(eng::Vec2(360, 780));
    panel->addChild(message);
    panel->addChild(coinWithAmount(TextTable::formatThousands(coins), 44));
    // back() is the coin node just added, so these two lines must directly follow its addChild().
    panel->getChildren().back()->setPosition(eng::Vec2(360, 660));
    panel->getChildren().back()->setScale(1.6f);
    eng::ui::Button* collect = board_ui::button(kTextCollect, eng::Size(260, 100), [this, panel, coins] {
        // The button can still be tapped during the fade, so the tag marks the panel as collected
        // and later taps do nothing.
        if (panel->getTag() == 1) return;
        panel->setTag(1);
        eng::Node* flights = board_ui::flightParent(this);
        ItemCoins::playCoinsFlyDisplay(flights, board_ui::convert(this, flights, eng::Vec2(360, 660)),
                                       SceneHome::instance ? SceneHome::coinsFlyTarget() : kCoinTarget,
                                       coins);
        panel->runAction(eng::Sequence::create(eng::FadeOut::create(0.33f), eng::RemoveSelf::create()));
        // The town starts over: a note says so.
        board_ui::after(this, 1.0f / 3.0f, [this] {
            LayerMessage* message = LayerMessage::create();
            if (message && message->init(kMessageLayout, kTextReward, kTextStartOver, kTextPlay, 2))
                addChild(message, 50);
        });
        // Released at the tap rather than after the fade; reading the getters again then shows the
        // town as it now stands.
        busy_ = std::max(0, busy_ - 1);
        shownCash_ = getCash();
        shownBuilt_ = getBuildingsBuilt();
        shownPosition_ = getPosition();
        refresh();
    });
    collect->setPosition(eng::Vec2(360, 480));
    panel->addChild(collect);
}

// The position is in board_ coordinates, like that of tilePosition(). The text rises 40 points in
// one second, fades during the last 0.4 and removes itself, so callers keep no pointer to it.
void LayerMonopoly::addFloatingText(eng::Vec2 at, const std::string& s, const eng::Color3B& colour) {
    eng::Label* label = board_ui::text(s, 28, colour);
    label->setPosition(at);
    board_->addChild(label, 30);
    label->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(1.0f, eng::Vec2(0, 40)),
                           eng::Sequence::create(eng::DelayTime::create(0.6f), eng::FadeOut::create(0.4f))),
        eng::RemoveSelf::create()));
}

}  // namespace qb
