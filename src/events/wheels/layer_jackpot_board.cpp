/*
 * Builds the jackpot scene: a physics world, the layer inside it, and a peg board with moving
 * obstacles, prize slots, a sliding catcher and the ball. Shape tables at the top feed both the
 * pictures and the collision outlines, so what is seen and what is hit come from the same points.
 * Entering the layer builds board, buttons, skeletons and result panel in that order, then hooks
 * up notifications and contacts, readies the ball and starts the frame updates. Node tags given to
 * the parts here are what the contact handler later reads to decide on sound and glow.
 */
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/common_helpers.h"
#include "core/item_coins.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/physics/physics_body.h"
#include "eng/physics/physics_contact.h"
#include "eng/physics/physics_world.h"
#include "eng/runtime/director.h"
#include "eng/runtime/event_dispatcher.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/label.h"
#include "eng/scene/sprite.h"
#include "eng/ui/button.h"
#include "events/boards/board_art.h"
#include "events/boards/board_ui.h"
#include "events/wheels/layer_jackpot.h"
#include "formats/name_table.h"
#include "home/layer_coins_store.h"

// The board is laid out in its own space: the ball waits at (65, 121) and the board's origin stands
// where the slot rectangles (world space) meet the slots drawn here.

namespace qb {

namespace {

using eng::PhysicsBody;
using eng::PhysicsMaterial;
using eng::Vec2;

// The ball's waiting place (65, 121) plus this origin gives (360, 952) on the layer, so board x =
// 65 is the centre line that the symmetric parts are placed around.
constexpr Vec2 kBoardOrigin(295, 831);
// Must stay equal to the shift of 80 used when a wedged ball is settled, because the slot
// rectangles are stored for the unraised board.
constexpr float kTallRaise = 80;
constexpr float kGravity = -500;
constexpr float kOpenFade = 0.6f;
constexpr int kCoinStoreEntry = 419;
// Above the board's buttons and result panel.
constexpr int kCoinStoreZ = 40;
constexpr float kBallPicture = 24;
constexpr float kPegPicture = 12;
// Pegs take tags 1 to 42 from their index, so the other parts start at 43. The contact handler
// tests tags by range, which makes the numbering and its order part of the behaviour.
constexpr int kTagBall = 0;
constexpr int kTagGroupLeft = 43, kTagGroupRight = 44, kTagTurningBox = 45, kTagRoof = 46, kTagBlock = 47;
constexpr int kTagRightWall = 48, kTagLeftWall = 49, kTagCatcher = 50;
// Slot walls are bodies the ball hits but no tag of the board's table names them.
constexpr int kTagSlotWall = 100;
constexpr uint32_t kContactMask = 1;

const PhysicsMaterial kWallMaterial(0.1f, 0.8f, 0.5f);

// Applied to the whole slot node; the prize icon inside has to divide it out again.
constexpr float kSlotScale = 0.72f;
// A slot's prize icon (100 points) drawn about as wide as the slot.
constexpr float kSlotPictureScale = 0.34f;
// Matches the range 0 to 3 that showPrize draws at random, so the cycling icon shows the same
// choices that can be paid.
constexpr int kBoosterDraws = 4;
constexpr float kBoosterCycleSeconds = 0.8f;
// Where each slot's panel stands (board space): its resting ball lies inside the slot's rectangle.
constexpr std::array<Vec2, LayerJackpot::kSlots> kSlotPanels = {
    Vec2(-81, -214), Vec2(-46, -248), Vec2(-13, -266), Vec2(21, -276), Vec2(58.6f, -340),
    Vec2(109, -276), Vec2(143, -266), Vec2(176, -248), Vec2(210, -214)};

// One slot's wall as an open line of points in the slot node's space. The offset moves the drawn
// bars and the physics edges alike.
struct SlotShape {
    std::array<Vec2, 6> points;
    Vec2 offset;
};
// Shapes for the left slots and the middle one. The right slots borrow them in reverse: slot 5
// uses shape 3 and slot 8 uses shape 0, both mirrored.
const std::array<SlotShape, 5> kSlotShapes = {{
    {{Vec2(2.8f, 191.82f), Vec2(2.8f, 66.82f), Vec2(44.5f, 1.82f), Vec2(44.5f, 118.82f), Vec2(47.5f, 123.82f),
      Vec2(50.5f, 118.82f)},
     Vec2(-15.65f, -55.21f)},
    {{Vec2(3.22f, 158.5f), Vec2(3.22f, 32.5f), Vec2(44.22f, 0.5f), Vec2(44.22f, 119.5f), Vec2(47.22f, 124.5f),
      Vec2(50.22f, 119.5f)},
     Vec2(-16.65f, -44.21f)},
    {{Vec2(2.63f, 141.27f), Vec2(2.63f, 18.27f), Vec2(43.63f, 1.27f), Vec2(43.63f, 120.27f),
      Vec2(47, 125.27f), Vec2(50.5f, 120.27f)},
     Vec2(-15.65f, -40.21f)},
    {{Vec2(2.49f, 133.05f), Vec2(2, 12.04f), Vec2(44, 2.04f), Vec2(44, 122.04f), Vec2(46.2f, 127.04f),
      Vec2(48.5f, 122.04f)},
     Vec2(-15.65f, -39.21f)},
    {{Vec2(0.94f, 204.29f), Vec2(0.94f, -19), Vec2(42.94f, -19), Vec2(42.94f, 204.3f), Vec2(45.94f, 209.3f),
      Vec2(48.94f, 204.3f)},
     Vec2(-13.1f, -78.04f)},
}};

// Arrow outline with its tip at x of about 20. The first point is not repeated here, so the
// drawing code has to add it to close the picture.
const std::array<Vec2, 9> kGroupPolygon = {
    Vec2(-16.26f, 32.14f),  Vec2(-10.85f, 31.14f),  Vec2(18.99f, 0.7f),
    Vec2(19.99f, -2.3f),    Vec2(19.59f, -5.1f),    Vec2(-11.26f, -34.74f),
    Vec2(-16.27f, -34.94f), Vec2(-19.07f, -31.73f), Vec2(-19.07f, 27.96f)};
// The last point repeats the first, because an edge chain and its drawn bars join successive
// points and do not close by themselves.
const std::array<Vec2, 5> kRoof = {Vec2(-94, 21), Vec2(-94, -21), Vec2(92, -21), Vec2(92, 21), Vec2(-94, 21)};
// Used unmirrored for both sides; the offsets and node positions alone put the copies left and
// right of the centre line.
const std::array<Vec2, 10> kSideWall = {Vec2(212.58f, 190.65f), Vec2(212.58f, 160.65f), Vec2(188.4f, 120.12f),
                                        Vec2(205.47f, 83.5f),   Vec2(188.4f, 49.02f),   Vec2(205.47f, 12.4f),
                                        Vec2(188.4f, -27.06f),  Vec2(205.47f, -60.83f), Vec2(188.4f, -97.45f),
                                        Vec2(207, -133.71f)};
// Runs from rim to rim with its lowest point at (0, 2) and is left open at the top so the ball can
// enter.
const std::array<Vec2, 7> kCup = {Vec2(-23.97f, 27), Vec2(-21, 15), Vec2(-14, 7),   Vec2(0, 2),
                                  Vec2(13, 7),       Vec2(20, 15),  Vec2(22.5f, 27)};

// Makes a node a fixed part of the board. Being non-dynamic, the body is not pushed by the ball;
// parts that move do so through actions on their nodes. The contact mask is set as on the ball, so
// that hits are reported and onContactBegin can tell the part by its tag.
eng::Node* tagged(eng::Node* node, int tag, PhysicsBody* body) {
    node->setTag(tag);
    body->setDynamic(false);
    body->setContactTestBitmask(kContactMask);
    body->attachTo(node);
    return node;
}

// A line picture from a to b, `width` thick, drawn with a stretched panel.
eng::Sprite* bar(unsigned colour, float length, float width) {
    // The base picture is 40 by 40, so the scale is the wanted size over 40: a bar 80 long and 5
    // thick gets 2 by 0.125.
    eng::Sprite* s = board_art::panel(colour, 40, 40);
    s->setScaleX(length / 40.0f);
    s->setScaleY(width / 40.0f);
    return s;
}

// A square picture with slightly rounded corners.
eng::Sprite* block(unsigned colour, float side) {
    eng::Sprite* s = board_art::panel(colour, 120, 120);
    s->setScale(side / 120.0f);
    return s;
}

// Pictures of an edge chain: one stretched bar per segment.
template <size_t N>
void drawChain(eng::Node* node, const std::array<Vec2, N>& points, Vec2 offset, unsigned colour, float width,
               bool mirror = false) {
    // N points give N - 1 bars, so a closed outline has to repeat its first point at the end.
    for (size_t i = 0; i + 1 < N; ++i) {
        Vec2 a = points[i] + offset, b = points[i + 1] + offset;
        if (mirror) a.x = -a.x, b.x = -b.x;
        const Vec2 d = b - a;
        const float length = std::hypot(d.x, d.y);
        // A segment this short has no useful direction and would show as a stray dot.
        if (length < 0.5f) continue;
        // The extra width lets a bar reach half its thickness past each end, which covers the gaps
        // at corners.
        eng::Sprite* s = bar(colour, length + width, width);
        s->setPosition((a + b) * 0.5f);
        // The angle comes out counterclockwise in radians while node rotation counts clockwise in
        // degrees, hence the minus: a segment rising at 45 degrees is turned by -45.
        s->setRotation(-std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
        node->addChild(s);
    }
}

// What a slot pays, drawn as its item; the slots of a random booster show the four in turn.
eng::Node* slotPicture(int slot) {
    // Compares draws 0 and 1 to find out whether the slot's item varies. A slot that pays
    // something other than an item, or the same item for both draws, gets one still icon.
    const LayerJackpot::Prize first = LayerJackpot::prizeOf(slot, 0);
    if (first.kind != LayerJackpot::PrizeKind::Item || LayerJackpot::prizeOf(slot, 1).item == first.item) {
        return LayerJackpot::createPrizeIcon(first, false);
    }
    eng::Node* cycle = eng::Node::create();
    std::array<eng::Node*, kBoosterDraws> icons{};
    for (int k = 0; k < kBoosterDraws; ++k) {
        icons[static_cast<size_t>(k)] = LayerJackpot::createPrizeIcon(LayerJackpot::prizeOf(slot, k), false);
        icons[static_cast<size_t>(k)]->setVisible(k == 0);
        cycle->addChild(icons[static_cast<size_t>(k)]);
    }
    // The callback cannot change a plain captured copy, so the index lives behind a shared pointer
    // and survives between calls. It runs 0, 1, 2, 3, 0, one step every 0.8 s, a full round in 3.2
    // s.
    auto shown = std::make_shared<int>(0);
    cycle->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kBoosterCycleSeconds), eng::CallFunc::create([icons, shown] {
            // The old icon is hidden before the index moves on, which keeps exactly one of them
            // visible.
            icons[static_cast<size_t>(*shown)]->setVisible(false);
            *shown = (*shown + 1) % kBoosterDraws;
            icons[static_cast<size_t>(*shown)]->setVisible(true);
        }))));
    return cycle;
}

}  // namespace

// Gravity and the bounce rule are set before the layer exists, so the bodies it creates enter a
// world that is already configured.
eng::Scene* LayerJackpot::createScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::PhysicsWorld* world = eng::PhysicsWorld::attach(scene);
    world->setGravity(Vec2(0, kGravity));
    // The board's materials are tuned as products: the lively ball on a peg bounces at 0.88, and
    // the catcher's dead cup holds it.
    world->setRestitutionMix(eng::PhysicsWorld::RestitutionMix::PRODUCT);
    // If the layer fails to initialise, the scene is still returned, just without a board.
    if (LayerJackpot* layer = create()) scene->addChild(layer, 0, kName);
    return scene;
}

void LayerJackpot::openScene() {
    // The new scene is fully built before the fade is requested, since it is passed as an
    // argument.
    eng::Director::getInstance()->replaceSceneWithFade(kOpenFade, createScene());
}

LayerJackpot* LayerJackpot::create() { return eng::createAndInit<LayerJackpot>(); }

// The observers hold callbacks that capture this layer; left registered, a later notification
// would call into a destroyed object.
LayerJackpot::~LayerJackpot() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

// The build order matters: the skeletons are placed from the gift and video buttons' positions,
// and resetBall touches the ball, the buttons and the counter labels. Updates are scheduled last
// because update reads the ball and the catcher.
bool LayerJackpot::init() {
    if (!eng::Layer::init()) return false;
    markShown();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Sprite* back = board_art::panel(0x3a0ca3, 72, 128);
    back->setScaleX(visible.width / 72.0f);
    back->setScaleY((visible.height + 320) / 128.0f);
    back->setPosition(Vec2(visible.width / 2, visible.height / 2));
    addChild(back, -2);

    board_ = eng::Node::create();
    // Everything on the board is a child of this node, so raising it by 80 on tall screens moves
    // pictures and ball together.
    board_->setPosition(kBoardOrigin + Vec2(0, isTallScreen() ? kTallRaise : 0));
    addChild(board_);
    buildBoard();
    buildButtons();
    buildSkeletons();
    buildResult();

    eng::NotificationCenter::getInstance()->addObserver(this, ItemCoins::kShowCoinsStore, [this] {
        // Its packs are credited by this scene's own purchase check.
        const char* name = getNameTableEntry(kCoinStoreEntry);
        // The store's name doubles as a guard: a second request while it is open does nothing, and
        // neither does one during a running drop.
        if (busy_ || getChildByName(name)) return;
        addChild(LayerCoinsStore::create(), kCoinStoreZ, name);
    });
    eng::NotificationCenter::getInstance()->addObserver(this, ItemCoins::kCountChanged,
                                                        [this] { refreshCoins(); });
    auto* contacts = eng::EventListenerPhysicsContact::create();
    contacts->onContactBegin = [this](eng::PhysicsContact& c) { return onContactBegin(c); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(contacts, this);
    playSoundEffect("yk_wri_candidate");
    // Gives the ball its waiting state through the same code that ends a round, so the first drop
    // starts like any later one.
    resetBall();
    scheduleUpdate();
    return true;
}

// Drawing order runs from the frame at -1 through pegs at 2, obstacles and slots at 3 and the
// catcher at 4 up to the ball at 5.
void LayerJackpot::buildBoard() {
    eng::Sprite* frame = board_art::panel(0x240046, 80, 80);
    frame->setScaleX(380 / 80.0f);
    frame->setScaleY(880 / 80.0f);
    frame->setPosition(Vec2(65, -200));
    board_->addChild(frame, -1);
    buildPegs();
    buildObstacles();
    buildSlots();
    buildCatcher();

    ball_ = board_art::disc(0xe5e5e5, static_cast<int>(kBallPicture));
    ball_->setTag(kTagBall);
    // The radius is 10.8 against a picture radius of 12. A bounce above 1 makes up for the parts'
    // lower values, which the product rule multiplies in.
    PhysicsBody* body = PhysicsBody::createCircle(0.45f * kBallPicture, PhysicsMaterial(6.0f, 1.1f, 0.5f));
    body->setDynamic(true);
    body->setMass(250);
    // The ball hangs at its start until release() turns gravity on; rotation stays off until
    // onDrop.
    body->setGravityEnable(false);
    body->setRotationEnable(false);
    body->setContactTestBitmask(kContactMask);
    body->attachTo(ball_);
    board_->addChild(ball_, 5);
}

void LayerJackpot::buildPegs() {
    constexpr int kRows = 6, kPerRow = 7;
    for (int i = 0; i < kPegs; ++i) {
        const int row = i / kPerRow, k = i % kPerRow;
        // Neighbouring rows are shifted by 11.5 in opposite directions, 23 in all or half the
        // spacing of 46, so a peg stands under each gap. Peg index 16 is row 2, place 2: x = 65 -
        // 46 - 11.5 = 7.5 and y = 100 - 76 = 24.
        const float x = 65 + (k - 3) * 46.0f + (row % 2 ? 11.5f : -11.5f);
        const float y = 100 - row * 38.0f;
        eng::Sprite* peg = board_art::disc(0xffc300, static_cast<int>(kPegPicture));
        peg->setName("dot_" + std::to_string(i + 1));
        peg->setPosition(Vec2(x, y));
        // The tag is the index plus one because 0 belongs to the ball; the contact handler
        // subtracts it again to find the glow. The body radius is 3.6 under a picture radius of 6.
        tagged(peg, i + 1, PhysicsBody::createCircle(0.3f * kPegPicture, PhysicsMaterial(0.1f, 0.8f, 0.5f)));
        eng::Sprite* glowNode = board_art::disc(0xfff3b0, 20);
        // A child's position counts from the peg picture's lower left corner, so half the picture
        // size centres the glow.
        glowNode->setPosition(Vec2(kPegPicture / 2, kPegPicture / 2));
        glowNode->setVisible(false);
        peg->addChild(glowNode, -1);
        glows_[static_cast<size_t>(i)] = glowNode;
        board_->addChild(peg, 2);
    }
    // Keeps the row layout in step with the peg count that sizes the glow array and fixes the
    // tags.
    static_assert(kRows * kPerRow == kPegs);
}

void LayerJackpot::buildObstacles() {
    // Two arrows turning half a turn about the middle, under the pegs.
    eng::Node* group = eng::Node::create();
    group->setPosition(Vec2(65, -150));
    board_->addChild(group, 3);
    for (int side = 0; side < 2; ++side) {
        eng::Node* arrow = eng::Node::create();
        arrow->setPosition(Vec2(side ? 38.0f : -38.0f, 0));
        // Turning the left arrow by 180 degrees makes the pair point away from each other.
        arrow->setRotation(side ? 0.0f : 180.0f);
        // The tenth point is the first one again, which draws the closing side of the outline.
        drawChain(arrow,
                  std::array<Vec2, 10>{kGroupPolygon[0], kGroupPolygon[1], kGroupPolygon[2], kGroupPolygon[3],
                                       kGroupPolygon[4], kGroupPolygon[5], kGroupPolygon[6], kGroupPolygon[7],
                                       kGroupPolygon[8], kGroupPolygon[0]},
                  Vec2(), 0x4cc9f0, 5);
        tagged(arrow, side ? kTagGroupRight : kTagGroupLeft,
               PhysicsBody::createEdgePolygon(kGroupPolygon.data(), static_cast<int>(kGroupPolygon.size()),
                                              kWallMaterial, 2));
        group->addChild(arrow);
    }
    // The turn back undoes the turn forward, so the group returns to its starting angle every 7 s
    // and does not drift.
    group->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::EaseAction<eng::EaseKind::CubicInOut>::create(eng::RotateBy::create(3.5f, 180)),
        eng::EaseAction<eng::EaseKind::CubicInOut>::create(eng::RotateBy::create(3.5f, -180)))));

    // A square that spins two turns each way.
    eng::Node* box = eng::Node::create();
    box->setContentSize(eng::Size(32, 32));
    box->setPosition(Vec2(-30, -108));
    box->addChild(block(0xf72585, 29));
    // The edge box is 28.8 on a side, which fits the drawn square of 29.
    tagged(box, kTagTurningBox,
           PhysicsBody::createEdgeBox(eng::Size(32 * 0.9f, 32 * 0.9f), kWallMaterial, 2));
    board_->addChild(box, 3);
    box->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::EaseAction<eng::EaseKind::SineInOut>::create(eng::RotateBy::create(4, 720)),
        eng::EaseAction<eng::EaseKind::SineInOut>::create(eng::RotateBy::create(4, -720)))));

    // A fixed diamond opposite the spinning square.
    eng::Node* diamond = eng::Node::create();
    diamond->setContentSize(eng::Size(26, 26));
    // 95 to the right of the centre line, as far as the spinning square stands to the left of it.
    diamond->setPosition(Vec2(160, -108));
    diamond->setRotation(45);
    diamond->addChild(block(0xf72585, 26));
    // A solid box, unlike the other obstacles, which are made of edges only.
    tagged(diamond, kTagBlock, PhysicsBody::createBox(eng::Size(26, 26), kWallMaterial));
    board_->addChild(diamond, 3);

    // The roof over the waiting ball keeps a high bounce on the board.
    eng::Node* roof = eng::Node::create();
    // The underside lies at y = 184, which leaves 63 between it and the centre of the waiting
    // ball.
    roof->setPosition(Vec2(65, 205));
    drawChain(roof, kRoof, Vec2(), 0x7209b7, 6);
    tagged(roof, kTagRoof,
           PhysicsBody::createEdgeChain(kRoof.data(), static_cast<int>(kRoof.size()), kWallMaterial, 1));
    board_->addChild(roof, 3);

    // The zigzag side walls, raised to hold the bounces above the pegs.
    for (int side = 0; side < 2; ++side) {
        eng::Node* wall = eng::Node::create();
        // The left copy's points land at x from about -112 to -87 and the right copy's from about
        // 218 to 243, nearly the same distance from the centre at 65.
        const Vec2 offset(side ? 150.0f : -150.0f, 72);
        wall->setPosition(Vec2(side ? -120.0f : -150.0f, -110));
        // The stretch lifts the drawn top to (190.65 + 72) * 1.3 - 110, about 231, just above the
        // roof's upper edge at 226.
        wall->setScaleY(1.3f);
        drawChain(wall, kSideWall, offset, 0x7209b7, 5);
        tagged(wall, side ? kTagRightWall : kTagLeftWall,
               PhysicsBody::createEdgeChain(kSideWall.data(), static_cast<int>(kSideWall.size()),
                                            kWallMaterial, 2, offset));
        board_->addChild(wall, 3);
    }
}

void LayerJackpot::buildSlots() {
    for (int i = 0; i < kSlots; ++i) {
        const bool right = i > kMiddleSlot;
        const SlotShape& shape = kSlotShapes[static_cast<size_t>(right ? kSlots - 1 - i : i)];
        // The right half mirrors the left.
        std::array<Vec2, 6> points = shape.points;
        Vec2 offset = shape.offset;
        if (right) {
            // Points and offset must both change sign; flipping only one would shift the wall
            // sideways instead of mirroring it.
            for (Vec2& p : points) p.x = -p.x;
            offset.x = -offset.x;
        }
        eng::Node* panel = eng::Node::create();
        panel->setName("panel_" + std::to_string(i + 1));
        panel->setPosition(kSlotPanels[static_cast<size_t>(i)]);
        panel->setScale(kSlotScale);
        drawChain(panel, points, offset, i == kMiddleSlot ? 0xffd60a : 0x4361ee, 6);
        PhysicsBody* walls = PhysicsBody::createEdgeChain(points.data(), static_cast<int>(points.size()),
                                                          kWallMaterial, 2, offset);
        // Slot walls lie above the tag ranges for sound and glow, so a hit is silent but still
        // makes the contact handler check whether the ball is in a slot.
        tagged(panel, kTagSlotWall, walls);
        eng::Node* prize = slotPicture(i);
        prize->setPosition(Vec2(right ? -14.0f : 14.0f, 70.0f));
        // Dividing by the slot's scale cancels it: 0.34 / 0.72 is about 0.47, and the icon ends up
        // at 0.34 on the board.
        prize->setScale(kSlotPictureScale / kSlotScale);
        panel->addChild(prize);
        board_->addChild(panel, 3);
    }
}

void LayerJackpot::buildCatcher() {
    catcher_ = eng::Node::create();
    catcher_->setPosition(Vec2(-111, -574.41f));
    drawChain(catcher_, kCup, Vec2(), 0xffd60a, 6);
    tagged(catcher_, kTagCatcher,
           PhysicsBody::createEdgeChain(kCup.data(), static_cast<int>(kCup.size()),
                                        PhysicsMaterial(0.1f, 0, 0.5f), 2));
    board_->addChild(catcher_, 4);
    // The cup slides between x = -111 and x = 237 at 232 points per second, 3 s for a full round.
    // The guided fall of a caught ball is timed against this motion.
    catcher_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.5f, Vec2(348, 0)), eng::MoveBy::create(1.5f, Vec2(-348, 0)))));
    // Gives the first update a real previous position, from which it can work out the catcher's
    // direction.
    previousCatcherX_ = catcher_->getPositionX();
}

}  // namespace qb
