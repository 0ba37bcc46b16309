/*
 * Builds the event map and keeps its picture current. initMap() lays out the fixed parts and
 * buildPath() makes empty holders, which drawPath() fills from the level and the finished flag.
 * refresh() redraws the path, places the marker and starts the completion show when a cleared
 * level waits, while tick() rewrites the texts every second. The rules are read afresh through
 * rules_, and look_ carries what differs between events, so both must be set before anything is
 * built.
 */
#include "events/wheels/ticket_run_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/common_helpers.h"
#include "core/game_clock.h"
#include "core/localisation.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/magic_pair_art.h"

namespace qb {

namespace {

constexpr float kCurtainWidth = 380;

// The path winds up the screen: level i, and the chest after every second level beside it.
eng::Vec2 levelPlace(int i) {
    // The index counts from 0 and must stay within 0..7: level 1 (i = 0) lies at (180, 270), level
    // 8 (i = 7) at (360, 921).
    static constexpr float xs[] = {180, 360, 540, 540, 360, 180, 180, 360};
    return eng::Vec2(xs[i], 270 + 93.0f * static_cast<float>(i));
}

// Chests change sides: j = 0 lies at (640, 420), j = 1 at (80, 600).
eng::Vec2 chestPlace(int j) { return eng::Vec2(j % 2 == 0 ? 640 : 80, 420 + 180.0f * static_cast<float>(j)); }

// The marker stands beside a place, on the side towards the middle (a level may lie just above
// another).
eng::Vec2 beside(eng::Vec2 place) { return place + eng::Vec2(place.x < 300 ? 66.0f : -66.0f, 20); }

// A little runner in the event's colour: head, body and legs.
eng::Node* runner(unsigned colour) {
    eng::Node* node = eng::Node::create();
    // The figure stands in a child of its own, which bobs while the runner waits.
    eng::Node* figure = eng::Node::create();
    // Keep the figure as the first child: buildPath() takes the front child as the part that bobs.
    // Bobbing the child leaves the marker's own position to the walk.
    node->addChild(figure);
    eng::Sprite* body = board_art::panel(colour, 30, 40);
    figure->addChild(body);
    eng::Sprite* head = board_art::disc(0xffd6a5, 30);
    head->setPosition(eng::Vec2(0, 32));
    figure->addChild(head);
    for (const float x : {-8.0f, 8.0f}) {
        eng::Sprite* leg = board_art::panel(0x3d2b1f, 10, 22);
        leg->setPosition(eng::Vec2(x, -28));
        figure->addChild(leg);
    }
    return node;
}

// The glowing pointer of the magic pair's path.
eng::Node* glowMarker() {
    eng::Node* node = eng::Node::create();
    eng::Sprite* glow = board_art::disc(0xffe066, 60);
    glow->setOpacity(120);
    node->addChild(glow);
    eng::Sprite* star = board_art::star();
    star->setScale(0.35f);
    node->addChild(star, 1);
    // The pulse runs on the glow and not on the marker node, so stopAllActions() on the marker
    // does not end it.
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.2f), eng::ScaleTo::create(0.5f, 1.0f))));
    return node;
}

}  // namespace

bool TicketRunMap::initMap(const Rules& rules, const Look& look) {
    if (!eng::Layer::init()) return false;
    rules_ = rules;
    look_ = look;
    // The draw is first used about a second into a completion show, so setDraw() called right
    // after creation still takes effect.
    draw_ = [] { return static_cast<long>(lrand48()); };
    playSoundEffect("yk_wor_must");
    // The background is packed as 0xRRGGBB and split by shifts: 0x102030 gives 16, 32 and 48.
    board_ui::dim(
        this, 255,
        eng::Color3B((look.background >> 16) & 0xff, (look.background >> 8) & 0xff, look.background & 0xff));
    const float top = isTallScreen() ? 1400.0f : 1280.0f;
    eng::Label* title = board_ui::text(look.titleText, 50, eng::Size(440, 76), eng::Color3B(255, 230, 120));
    title->setPosition(eng::Vec2(360, top - 90));
    addChild(title, 4);
    countdown_ = board_ui::text("", 28, eng::Color3B(255, 240, 220));
    countdown_->setPosition(eng::Vec2(360, top - 150));
    addChild(countdown_, 4);
    // The tags that onButton() switches on are 0 for close, 1 for play, 2 for help and 3 for the
    // shop.
    close_ = board_ui::button("X", eng::Size(84, 84), [this] { onButton(0); });
    close_->setPosition(eng::Vec2(650, top - 90));
    addChild(close_, 4);
    eng::ui::Button* help = board_ui::button("?", eng::Size(84, 84), [this] { onButton(2); });
    help->setPosition(eng::Vec2(70, top - 90));
    addChild(help, 4);

    // The tickets held, beside a ticket, and the shop's "+" after them.
    eng::Node* ticket = magic_pair_art::ticket(look.ticketKind);
    ticket->setPosition(eng::Vec2(290, top - 205));
    addChild(ticket, 4);
    tickets_ = board_ui::text("", 36);
    tickets_->setPosition(eng::Vec2(380, top - 205));
    addChild(tickets_, 4);
    eng::ui::Button* shop = board_ui::button("+", eng::Size(64, 64), [this] { onButton(3); });
    shop->setPosition(eng::Vec2(470, top - 205));
    addChild(shop, 4);

    // The curtain hangs over the stage and opens when a level starts.
    eng::Sprite* valance = board_art::panel(look.curtain, 760, 36);
    valance->setPosition(eng::Vec2(360, top - 6));
    addChild(valance, 3);
    curtainLeft_ = board_art::panel(look.curtain, static_cast<int>(kCurtainWidth), 980);
    curtainRight_ = board_art::panel(look.curtain, static_cast<int>(kCurtainWidth), 980);
    // Each half hangs mostly off the screen: the left one is centred at -190 + 40 = -150, so its
    // inner edge shows up to x = 40, and the right one mirrors it from x = 680.
    curtainLeft_->setPosition(eng::Vec2(-kCurtainWidth / 2 + 40, 760));
    curtainRight_->setPosition(eng::Vec2(720 + kCurtainWidth / 2 - 40, 760));
    for (eng::Node* c : {curtainLeft_, curtainRight_}) {
        // The folds of the drape.
        for (int f = 1; f < 4; ++f) {
            eng::Sprite* fold = board_art::panel(0x000000, 10, 940);
            fold->setOpacity(60);
            fold->setPosition(eng::Vec2(kCurtainWidth * static_cast<float>(f) / 4.0f, 490));
            c->addChild(fold);
        }
        addChild(c, 3);
    }
    // Each sway goes 6 out and 6 back, so the curtain does not drift however long the map stays
    // open. The halves move in mirror image.
    curtainLeft_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.2f, eng::Vec2(6, 0)), eng::MoveBy::create(1.2f, eng::Vec2(-6, 0)))));
    curtainRight_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.2f, eng::Vec2(-6, 0)), eng::MoveBy::create(1.2f, eng::Vec2(6, 0)))));

    buildPath();

    play_ = board_ui::button(look.playText, eng::Size(300, 110), [this] { onButton(1); });
    play_->setPosition(eng::Vec2(360, 150));
    addChild(play_, 4);
    price_ = board_ui::text("", 30, eng::Color3B(255, 240, 220));
    price_->setPosition(eng::Vec2(360, 225));
    addChild(price_, 4);
    notEnough_ = board_ui::text(std::string(), 24, eng::Color3B(255, 200, 200));
    setLocalizedText(notEnough_, look.notEnoughText, 3);
    fitTextToBox(notEnough_, eng::Size(600, 90));
    notEnough_->setPosition(eng::Vec2(360, 52));
    addChild(notEnough_, 4);

    // This comes after all parts exist, because a waiting completion goes straight on to play_ and
    // the labels through enablePlay().
    refresh();
    // Without a completion refresh() does not touch the texts, so this fills them now instead of a
    // second later.
    tick();
    schedule([this](float) { tick(); }, 1.0f, "ticket_run_map_tick");
    return true;
}

void TicketRunMap::buildPath() {
    // Eight levels have seven gaps, with dots at a quarter, half and three quarters of each: from
    // (180, 270) to (360, 363) the middle dot lies at (270, 316.5).
    for (int i = 0; i + 1 < 8; ++i) {
        const eng::Vec2 a = levelPlace(i), b = levelPlace(i + 1);
        for (int d = 1; d < 4; ++d) {
            eng::Sprite* dot = board_art::panel(0xe0aaff, 16, 16);
            dot->setPosition(a + (b - a) * (static_cast<float>(d) / 4.0f));
            addChild(dot, 1);
        }
    }
    for (int i = 0; i < 8; ++i) {
        eng::Node* node = eng::Node::create();
        node->setPosition(levelPlace(i));
        addChild(node, 2);
        levels_[static_cast<size_t>(i)] = node;
    }
    for (int j = 0; j < 4; ++j) {
        eng::Node* node = eng::Node::create();
        node->setPosition(chestPlace(j));
        addChild(node, 2);
        chests_[static_cast<size_t>(j)] = node;
    }
    marker_ = look_.runner ? runner(look_.colour) : glowMarker();
    addChild(marker_, 2);
    // The glowing marker has no bobbing part; the null makes bob() do nothing for it.
    markerBob_ = look_.runner ? marker_->getChildren().front() : nullptr;
}

void TicketRunMap::drawPath(int level, bool finished) {
    for (int i = 0; i < 8; ++i) {
        eng::Node* node = levels_[static_cast<size_t>(i)];
        // The holder is emptied and reset on each redraw, since the pulse of a former current
        // level may have stopped at a scale between 1.0 and 1.1.
        node->removeAllChildren();
        node->stopAllActions();
        node->setScale(1.0f);
        // With level 3 unfinished, indices 0 and 1 are done, 2 is current and the rest are grey.
        // Once level 3 is finished, index 2 is done too and no level is current.
        const bool done = i < level - 1 || (i == level - 1 && finished);
        const bool current = i == level - 1 && !done;
        eng::Sprite* disc = board_art::panel(done ? 0x52b788 : current ? 0xffb703 : 0x6c757d, 88, 88);
        node->addChild(disc);
        if (done) {
            eng::Sprite* star = board_art::star();
            star->setScale(0.4f);
            node->addChild(star, 1);
        } else {
            node->addChild(board_ui::text(std::to_string(i + 1), 40), 1);
        }
        if (current)
            node->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.6f, 1.1f), eng::ScaleTo::create(0.6f, 1.0f))));
    }
    for (int j = 0; j < 4; ++j) {
        eng::Node* node = chests_[static_cast<size_t>(j)];
        node->removeAllChildren();
        eng::Sprite* gift = board_art::gift();
        gift->setScale(0.8f);
        // A chest looks opened once its level is behind: chest j from level 2j + 3 on.
        const bool opened = level >= 2 * j + 3;
        // Chest 0 fades from level 3 on, chest 1 from level 5 on.
        gift->setOpacity(opened ? 110 : 255);
        node->addChild(gift);
        if (opened) {
            eng::Sprite* star = board_art::star();
            star->setScale(0.3f);
            node->addChild(star, 1);
        }
    }
}

void TicketRunMap::refresh() {
    const int level = rules_.level();
    const bool finished = rules_.finished();
    // A completion under way walks the marker itself.
    if (completing_) return;
    drawPath(level, finished);
    // A walk still under way would pull the marker off the place set next.
    marker_->stopAllActions();
    marker_->setPosition(beside(levelPlace(level - 1)));
    bob(true);
    // This sets completing_, so later refresh() calls return early until the show has ended.
    if (finished) playLevelComplete();
}

void TicketRunMap::tick() {
    // The time left may be negative once the event is over; the countdown then stays at zero.
    countdown_->setString(formatDurationShort(std::max(rules_.timeLeft(), 0)));
    tickets_->setString(std::to_string(rules_.tickets()));
    const bool lacking = !rules_.enough();
    // With notEnoughWhilePlayable set, the text also hides while play is disabled, as during a
    // completion or after paying.
    notEnough_->setVisible(lacking && (!look_.notEnoughWhilePlayable || isPlayEnabled()));
    price_->setString(getStringById(look_.priceText, getLanguageIndex()) + " " +
                      std::to_string(rules_.cost()));
}

bool TicketRunMap::isPlayEnabled() const { return play_ && play_->isEnabled(); }

void TicketRunMap::enablePlay(bool on) {
    play_->setEnabled(on);
    play_->setOpacity(on ? 255 : 150);
    // The not-enough text can depend on the button's state, so it is updated here and not up to a
    // second later.
    tick();
}

void TicketRunMap::bob(bool on) {
    // The runner bobs while it waits and not while it walks.
    if (!markerBob_) return;
    // The bob is made of relative moves, so a stop halfway would leave the figure raised. Going
    // back to zero keeps such offsets from adding up.
    markerBob_->stopAllActions();
    markerBob_->setPosition(eng::Vec2::ZERO);
    if (on)
        markerBob_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.35f, eng::Vec2(0, 6)), eng::MoveBy::create(0.35f, eng::Vec2(0, -6)))));
}

void TicketRunMap::sparkle(eng::Vec2 at) {
    for (int i = 0; i < 6; ++i) {
        eng::Sprite* star = board_art::star();
        star->setScale(0.25f);
        star->setPosition(at);
        addChild(star, 5);
        // 1.0472 is 60 degrees in radians, so six stars make a full circle; star 1 flies about 40
        // right and 69 up.
        const float angle = static_cast<float>(i) * 1.0472f;
        star->runAction(eng::Sequence::create(
            eng::Spawn::create(
                eng::MoveBy::create(0.6f, eng::Vec2(std::cos(angle) * 80, std::sin(angle) * 80)),
                eng::FadeTo::create(0.6f, 0)),
            eng::RemoveSelf::create()));
    }
}

// Takes the middle of a level or chest and stops the marker beside it. A new walk cancels the one
// before together with its `then`, so a step that must happen cannot hang on a walk that may be
// replaced.
void TicketRunMap::walkTo(eng::Vec2 place, std::function<void()> then) {
    marker_->stopAllActions();
    bob(false);
    marker_->runAction(eng::Sequence::create(
        eng::EaseSineInOut::create(eng::MoveTo::create(kWalkSeconds, beside(place))),
        eng::CallFunc::create([this] { bob(true); }), eng::CallFunc::create(std::move(then))));
}

void TicketRunMap::openOnce(const std::function<eng::Node*()>& make, const char* name) {
    eng::Node* parent = getParent();
    // Nothing to stand on, or one is open already.
    if (!parent || parent->getChildByName(name)) return;
    // The popup becomes a sibling of the map at the same z-order, so it does not leave with the
    // map. A null from make() opens nothing.
    if (eng::Node* popup = make()) parent->addChild(popup, getLocalZOrder(), name);
}

}  // namespace qb
