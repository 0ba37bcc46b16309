/*
 * Runs one level of the pair game as a layer over a separate rules object. Taps and buttons go to
 * the rules first, their answer decides which cards turn or fly off, and refresh then copies
 * moves, boosters and the out-of-moves state to the screen. Delayed callbacks drive the steps
 * between: check a pair, turn it back or remove it, and end the level. A win stores the finished
 * flag, shows the banner and the win layer, then puts the map back in the board's place.
 */
#include "events/wheels/layer_magic_pair_board.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/sound.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/runtime/director.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/item_magic_pair_card.h"
#include "events/wheels/layer_magic_pair.h"
#include "events/wheels/layer_magic_pair_quit.h"
#include "events/wheels/layer_magic_pair_shop.h"
#include "events/wheels/layer_magic_pair_win.h"

namespace qb {

namespace {

constexpr int kTextTitle = 499, kTextMoves = 500, kTextGiveUp = 501, kTextMoreMoves = 502;
constexpr float kTableY = 640;
// Low enough that the taller button, 130 high and centred here, lies wholly below y = 0.
constexpr float kHiddenY = -132;
constexpr float kSlideSeconds = 0.3f;
constexpr float kWinShowSeconds = 3.0f;
constexpr float kLeaveSeconds = 1.0f / 3.0f;
constexpr float kBannerY = 500;
// Cards per level: whole pairs, more of them as the moves grow.
constexpr int kCardsOfLevel[] = {6, 8, 10, 10, 12, 12, 16, 16};

// A coin and an amount, for what a button costs.
eng::Node* coinPrice(int amount) {
    eng::Node* price = eng::Node::create();
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("pop_coin.png");
    coin->setScale(0.6f);
    coin->setPosition(eng::Vec2(-44, 0));
    price->addChild(coin);
    eng::Label* text = board_ui::text(std::to_string(amount), 26);
    text->setPosition(eng::Vec2(12, 0));
    // The label must stay the last child: buildControls fetches it with getChildren().back() to
    // keep the coin count current.
    price->addChild(text);
    return price;
}

}  // namespace

LayerMagicPairBoard* LayerMagicPairBoard::create(std::function<long()> draw) {
    return eng::createAndInit<LayerMagicPairBoard>(std::move(draw));
}

int LayerMagicPairBoard::getInitialMoves() {
    return MagicPairBoardRules::movesOf(LayerMagicPair::getLevel());
}

int LayerMagicPairBoard::getBoosterCount() {
    // A negative stored count reads as 0, so the button then shows its price.
    return std::max(0, getStoredInt(LayerMagicPair::kBoosterKey, LayerMagicPair::kDefaultBoosters));
}

// Gives card centres relative to the table's middle, four to a row from the top down, with a short
// last row centred. Level 3 has 10 cards, so rows = (10 + 3) / 4 = 3 and the rows sit at y = 192,
// 0 and -192; the last row holds 2 cards, at x = -76 and 76. Levels outside 1 to 8 use the nearest
// level's count.
std::vector<eng::Vec2> LayerMagicPairBoard::cardLayout(int level) {
    const int n = kCardsOfLevel[std::clamp(level, 1, 8) - 1];
    const int columns = 4;
    const int rows = (n + columns - 1) / columns;
    const float dx = 152, dy = 192;
    std::vector<eng::Vec2> places;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int inRow = std::min(columns, n - row * columns);
        const float x = (i % columns - (inRow - 1) / 2.0f) * dx;
        const float y = ((rows - 1) / 2.0f - row) * dy;
        places.emplace_back(x, y);
    }
    return places;
}

bool LayerMagicPairBoard::init(std::function<long()> draw) {
    if (!eng::Layer::init()) return false;
    // Kept as a member because the booster draws from the same source later; an empty function
    // falls back to lrand48.
    draw_ = draw ? std::move(draw) : [] { return static_cast<long>(lrand48()); };
    const int level = LayerMagicPair::getLevel();
    const std::vector<eng::Vec2> places = cardLayout(level);
    std::vector<int> kinds;
    try {
        // The deal comes before any node is added, so a refused card count makes init fail with
        // nothing built.
        kinds = MagicPairBoardRules::dealKinds(static_cast<int>(places.size()), draw_);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "magic pair level %d: %s\n", level, e.what());
        return false;
    }
    playSoundEffect("yk_wor_must");
    board_ui::dim(this, 255, eng::Color3B(60, 9, 108));
    const float tall = isTallScreen() ? 160.0f : 0.0f;
    table_ = eng::Node::create();
    table_->setPosition(eng::Vec2(360, kTableY + tall / 2));
    addChild(table_, 1);
    for (size_t i = 0; i < places.size(); ++i) {
        // The index i is shared by the place, the kind, the card and its slot in cards_. Taps hand
        // it to the rules, and the indexes the rules return are looked up in cards_, so the order
        // of cards_ must not change.
        ItemMagicPairCard* card = ItemMagicPairCard::create(static_cast<int>(i), kinds[i], this);
        card->setPosition(places[i]);
        table_->addChild(card);
        cards_.push_back(card);
        card->setVisible(false);
        board_ui::after(card, 0.5f, [card] {
            card->setVisible(true);
            card->dealDown(eng::Vec2::ZERO);
        });
    }
    // The kinds are moved away only here, after the loop above has read them. Both the rules and
    // the controls must exist before refresh, which uses them without checks.
    rules_ = std::make_unique<MagicPairBoardRules>(std::move(kinds), getInitialMoves());
    buildControls();
    refresh();
    return true;
}

void LayerMagicPairBoard::buildControls() {
    // The title, close button, coins and moves panel are placed down from this height, while the
    // booster and the two choices are placed up from the bottom.
    const float top = isTallScreen() ? 1400.0f : 1280.0f;
    eng::Label* title = board_ui::text(kTextTitle, 46, eng::Size(460, 70), eng::Color3B(255, 230, 120));
    title->setPosition(eng::Vec2(360, top - 80));
    addChild(title, 2);
    eng::ui::Button* close = board_ui::button("X", eng::Size(84, 84), [this] { onButton(0); });
    close->setPosition(eng::Vec2(650, top - 80));
    addChild(close, 2);

    // The coins held, and the shop that sells tickets and coins.
    eng::Node* coins = coinPrice(ItemCoins::count());
    coins->setPosition(eng::Vec2(100, top - 190));
    addChild(coins, 2);
    coinsText_ = dynamic_cast<eng::Label*>(coins->getChildren().back());
    // Polled every half second because coins can also change outside this layer, for instance in
    // the shop, and refresh does not write this label.
    schedule(
        [this](float) {
            if (coinsText_) coinsText_->setString(std::to_string(ItemCoins::count()));
        },
        0.5f, "magic_pair_board_coins");
    eng::ui::Button* shop = board_ui::button("+", eng::Size(56, 56), [this] { onButton(4); });
    shop->setPosition(eng::Vec2(190, top - 190));
    addChild(shop, 2);

    eng::Sprite* movesBack = board_art::panel(0x240046, 260, 110);
    movesBack->setPosition(eng::Vec2(360, top - 190));
    addChild(movesBack, 2);
    eng::Label* caption = board_ui::text(kTextMoves, 26, eng::Size(220, 34));
    caption->setPosition(eng::Vec2(130, 80));
    movesBack->addChild(caption);
    movesText_ = board_ui::text("", 44);
    movesText_->setPosition(eng::Vec2(130, 38));
    movesBack->addChild(movesText_);

    // The booster turns one pair for the player: a count badge while some are held, else its price.
    booster_ = board_ui::pictureButton(board_art::panelFrame(0xffb703, 120, 120), [this] { onButton(3); });
    booster_->setPosition(eng::Vec2(360, 150));
    addChild(booster_, 2);
    eng::Sprite* wand = board_art::star();
    wand->setScale(0.6f);
    wand->setPosition(eng::Vec2(60, 64));
    booster_->addChild(wand);
    // Badge and price are both built here; refresh shows one and hides the other according to the
    // boosters held.
    eng::Sprite* badge = board_art::panel(0xe63946, 48, 48);
    badge->setPosition(eng::Vec2(110, 110));
    booster_->addChild(badge, 2);
    boosterBadge_ = badge;
    boosterCount_ = board_ui::text("", 26);
    boosterCount_->setPosition(eng::Vec2(24, 24));
    badge->addChild(boosterCount_);
    eng::Node* price = coinPrice(kBoosterPrice);
    price->setPosition(eng::Vec2(60, -18));
    booster_->addChild(price, 2);
    boosterPrice_ = price;

    giveUp_ = board_ui::button(kTextGiveUp, eng::Size(260, 96), [this] { onButton(1); });
    moreMoves_ = board_ui::button(kTextMoreMoves, eng::Size(300, 130), [this] { onButton(2); });
    eng::Node* moveCost = coinPrice(kMovePrice);
    moveCost->setPosition(eng::Vec2(150, 24));
    moreMoves_->addChild(moveCost, 2);
    // Out of moves, the cards dim behind the two choices.
    shade_ = eng::Node::create();
    board_ui::dim(shade_, 150);
    shade_->setVisible(false);
    // Order 3 puts the shade over the cards (1) and the controls (2), while the two choices at
    // order 4 stay above it.
    addChild(shade_, 3);
    for (eng::ui::Button* b : {giveUp_, moreMoves_}) {
        b->setVisible(false);
        b->setPosition(eng::Vec2(360, kHiddenY));
        addChild(b, 4);
    }

    // The cleared-level banner waits below the screen: the event's ribbon with three stars.
    banner_ = eng::Node::create();
    banner_->setPosition(eng::Vec2(360, -1280));
    banner_->addChild(board_art::panel(0xffb703, 460, 96));
    eng::Label* bannerTitle = board_ui::text(kTextTitle, 44, eng::Size(300, 64));
    banner_->addChild(bannerTitle, 1);
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* star = board_art::star();
        // The middle star is larger and sits higher than its neighbours, which stand 90 to either
        // side.
        star->setScale(i == 1 ? 0.55f : 0.4f);
        star->setPosition(eng::Vec2((i - 1) * 90.0f, i == 1 ? 78.0f : 64.0f));
        banner_->addChild(star, 1);
    }
    addChild(banner_, 4);
}

void LayerMagicPairBoard::onCardTapped(ItemMagicPairCard* card) {
    // Taps are dropped after a win and while the rules are busy, before any sound or change.
    if (ended_ || rules_->busy()) return;
    playSoundEffect("yk_pol_nearly");
    const MagicPairBoardRules::Tap tap = rules_->tap(card->index());
    if (tap == MagicPairBoardRules::Tap::Ignored) return;
    card->flipUp();
    // The check waits for kCheckAfter so that the second card can be seen; a pair turned by hand
    // passes true and so may cost a move.
    if (tap == MagicPairBoardRules::Tap::Second)
        board_ui::after(this, kCheckAfter, [this] { checkPair(true); });
}

void LayerMagicPairBoard::checkPair(bool costsMove) {
    // Both indexes are read before the rules judge the pair, since that call may change them.
    const int first = rules_->first(), second = rules_->second();
    const MagicPairBoardRules::Check check = rules_->checkPair(costsMove);
    // Has to return before the lookups below: with no pair to check, the indexes may be kNoCard.
    if (check == MagicPairBoardRules::Check::None) return;
    ItemMagicPairCard* a = cards_[static_cast<size_t>(first)];
    ItemMagicPairCard* b = cards_[static_cast<size_t>(second)];
    if (check == MagicPairBoardRules::Check::Mismatch) {
        a->flipDown();
        b->flipDown();
        refresh();
        // The first refresh shows the moves left straight away. The mismatch is closed only after
        // the cards have had time to turn back, and the second refresh can then bring up the
        // out-of-moves choices.
        board_ui::after(b, kTurnBackSeconds, [this] {
            rules_->endMismatch();
            refresh();
        });
        return;
    }
    onMatched(a, b);
}

void LayerMagicPairBoard::onMatched(ItemMagicPairCard* a, ItemMagicPairCard* b) {
    playSoundEffect("yk_vec_arbitrary");
    // The card further right gets 1 and the other -1, so the two part without crossing. Cards in
    // the same column have equal x, so a gets -1 and b gets 1.
    const bool aRight = a->getPositionX() > b->getPositionX();
    a->flyAway(aRight ? 1 : -1);
    b->flyAway(aRight ? -1 : 1);
    refresh();
    for (ItemMagicPairCard* card : {a, b})
        board_ui::after(this, kRemoveAfter, [this, card] { onMatchedCardGone(card); });
}

void LayerMagicPairBoard::onMatchedCardGone(ItemMagicPairCard* card) {
    // Hidden rather than removed, so the pointers and positions in cards_ stay valid.
    card->setVisible(false);
    // Only the pair's last removal ends the match: one win, one map, however many cards report.
    if (!rules_->matchedCardRemoved(card->index())) return;
    refresh();
    if (rules_->won()) win();
}

void LayerMagicPairBoard::win() {
    if (ended_) return;
    // From here on taps and buttons are ignored, so nothing can be bought or quit while the banner
    // shows.
    ended_ = true;
    // Written at once: the map plays the level's completion and pays its chest from this flag.
    LayerMagicPair::setLevelFinished(true);
    banner_->setPosition(eng::Vec2(360, kBannerY + (isTallScreen() ? 80.0f : 0.0f)));
    banner_->setScale(0.2f);
    banner_->runAction(eng::EaseSineOut::create(eng::ScaleTo::create(0.4f, 1.0f)));
    if (eng::Node* parent = getParent(); parent && !parent->getChildByName(LayerMagicPairWin::kName))
        parent->addChild(LayerMagicPairWin::create(), getLocalZOrder(), LayerMagicPairWin::kName);
    // The board stays for 3 s, fades for a third of a second and then leaves, about 3.3 s after
    // the win.
    board_ui::after(this, kWinShowSeconds, [this] {
        runAction(eng::FadeTo::create(kLeaveSeconds, 0));
        board_ui::after(this, kLeaveSeconds, [this] { leave(); });
    });
}

// Adds the map unless one is already there, then removes the board. Removal comes last because the
// parent and the z order are read from this layer, which may be destroyed by it.
void LayerMagicPairBoard::leave() {
    eng::Node* parent = getParent();
    if (parent && !parent->getChildByName(LayerMagicPair::kName)) {
        if (LayerMagicPair* map = LayerMagicPair::create())
            parent->addChild(map, getLocalZOrder(), LayerMagicPair::kName);
    }
    removeFromParent();
}

void LayerMagicPairBoard::refresh() {
    const int boosters = getBoosterCount();
    boosterBadge_->setVisible(boosters >= 1);
    boosterCount_->setString(std::to_string(boosters));
    boosterPrice_->setVisible(boosters < 1);
    // The rules update themselves before their moves and state are read below.
    rules_->refresh();
    movesText_->setString(std::to_string(rules_->moves()));
    // Having no moves left is not enough: the choices wait until no second card is up, so the last
    // pair is settled first and may still win the level.
    showOutOfMoves(rules_->outOfMoves() && rules_->busy() &&
                   rules_->second() == MagicPairBoardRules::kNoCard);
}

void LayerMagicPairBoard::showOutOfMoves(bool shown) {
    // refresh runs after nearly every step, so an unchanged state must return here or the slide
    // would start over each time.
    if (shown == outOfMovesShown_) return;
    outOfMovesShown_ = shown;
    shade_->setVisible(shown);
    // The booster gives way because the give-up button comes to rest at y = 170, almost on top of
    // it.
    booster_->setVisible(!shown);
    const float lift = isTallScreen() ? -160.0f : 0.0f;
    const float hidden = kHiddenY + lift;
    struct Slide {
        eng::ui::Button* button;
        float y;
    };
    for (const Slide s : {Slide{giveUp_, 170}, Slide{moreMoves_, 320}}) {
        // Stops a slide still under way; otherwise its closing callback could hide a button that
        // has just been shown again.
        s.button->stopAllActions();
        s.button->setVisible(true);
        // Sliding in starts from below the screen, sliding out from wherever the button is now. On
        // a normal screen the give-up button goes from -132 to 170; on a tall one it starts at
        // -292. The callback hides it only once it is back down.
        s.button->setPositionY(shown ? hidden : s.button->getPositionY());
        s.button->runAction(
            eng::Sequence::create(eng::MoveTo::create(kSlideSeconds, eng::Vec2(360, shown ? s.y : hidden)),
                                  eng::CallFunc::create([b = s.button, shown] { b->setVisible(shown); })));
    }
}

// Tags: 0 is the close button, 1 give up, 2 buy moves, 3 the booster and 4 the shop. All of them
// do nothing once the level is won.
void LayerMagicPairBoard::onButton(int tag) {
    if (ended_) return;
    switch (tag) {
        case 0:
        case 1:
            playSoundEffect("yk_cli_equivalent");
            // Leaving is asked first; the quit popup takes the board away.
            if (eng::Node* parent = getParent(); parent && !parent->getChildByName(LayerMagicPairQuit::kName))
                parent->addChild(LayerMagicPairQuit::create(), getLocalZOrder(), LayerMagicPairQuit::kName);
            return;
        case 2:
            // The button stays visible during its 0.3 s slide away, so a press must not charge
            // unless the rules still report no moves left.
            if (!rules_->outOfMoves()) return;
            // The balance is tested first, so spend is not tried when coins are short. Too few
            // coins or a failed spend opens the shop and adds no moves; the player has to press
            // again afterwards.
            if (ItemCoins::count() < kMovePrice || !ItemCoins::spend(kMovePrice)) {
                openShop();
                return;
            }
            playSoundEffect("yk_bot_sing");
            rules_->addMoves(kExtraMoves);
            refresh();
            return;
        case 3: {
            // Asked before anything is taken, so a press the rules refuse costs neither a booster
            // nor coins.
            if (!rules_->canUseBooster()) return;
            playSoundEffect("yk_cli_equivalent");
            const int boosters = getBoosterCount();
            if (boosters >= 1) {
                // Held boosters go first, for example from 2 to 1; coins are charged only when
                // none is left.
                setStoredInt(LayerMagicPair::kBoosterKey, boosters - 1);
            } else if (ItemCoins::count() < kBoosterPrice || !ItemCoins::spend(kBoosterPrice)) {
                openShop();
                return;
            }
            useBooster();
            return;
        }
        case 4:
            openShop();
            return;
        default:
            return;
    }
}

void LayerMagicPairBoard::openShop() {
    eng::Node* parent = getParent();
    // The shop is added beside the board, not inside it, and the name check prevents a second one.
    if (parent && !parent->getChildByName(LayerMagicPairShop::kName))
        parent->addChild(LayerMagicPairShop::create(), getLocalZOrder(), LayerMagicPairShop::kName);
}

void LayerMagicPairBoard::useBooster() {
    // Read before startBooster, which may clear it: this is the single card the player had already
    // turned up, if there was one.
    const int upBefore = rules_->first();
    const bool turned = rules_->startBooster();
    if (turned && upBefore != MagicPairBoardRules::kNoCard) cards_[static_cast<size_t>(upBefore)]->flipDown();
    refresh();
    // When a card has to turn back, the pick waits 0.55 s for it; otherwise 0.05 s is enough. The
    // pair is then drawn, turned up and checked half a second later with false, so it costs no
    // move.
    board_ui::after(this, turned ? 0.55f : 0.05f, [this] {
        rules_->pickBoosterPair(draw_);
        cards_[static_cast<size_t>(rules_->first())]->flipUp();
        cards_[static_cast<size_t>(rules_->second())]->flipUp();
        board_ui::after(this, 0.5f, [this] { checkPair(false); });
    });
}

}  // namespace qb
