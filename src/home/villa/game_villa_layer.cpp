/*
 * Shows one room of the villa and keeps its picture in step with the number of pieces bought. The
 * static initVilla() picks the room and whether the villa shows at all; init() then copies that
 * choice, loads the room's layout, binds its buttons and places everything. The count bought_
 * drives nearly all of it: which pieces are visible, where the badge, the pet and the view stand,
 * and whether the finger points. Positions come from a JSON table per room, read once and indexed
 * by that count. Every button reports to one touch handler, told apart by its tag.
 */
#include "home/villa/game_villa_layer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "core/common_helpers.h"
#include "core/localisation.h"
#include "core/sprite_helpers.h"
#include "core/ui_conventions.h"
#include "core/user_store.h"
#include "eng/action/actions.h"
#include "eng/io/file_utils.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/runtime/notification_center.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/button.h"
#include "formats/name_table.h"
#include "home/scene_home.h"
#include "home/villa/game_villa_select.h"
#include "home/villa/villa_art.h"
#include "home/villa/villa_rules.h"

namespace qb {

// Read once by init() into room_, so changing it later has no effect on a layer already built.
int GameVillaLayer::roomIndex = 0;
bool GameVillaLayer::isShown = false;

namespace {
constexpr const char* kIdleKey = "villa_idle";

// The two position tables of a room, beside its layout: "<layout>.positions.json".
struct RoomPositions {
    // Rows are indexed by the number of pieces bought, so row 0 is the state before the first
    // purchase.
    std::vector<eng::Vec2> badge, view, pet;
    // The y of the view on tall screens, filled together with view so that both have the same
    // length.
    std::vector<float> viewTallY;
};

// Returns a reference into the static cache; std::map does not move its elements, so it stays
// valid when other rooms are added later.
const RoomPositions& positionsOf(int room) {
    static std::map<int, RoomPositions> cache;
    room = villa::clampRoom(room);
    auto found = cache.find(room);
    if (found != cache.end()) return found->second;
    RoomPositions p;
    std::string file = villa::layoutFileOf(room);
    // Swaps the last four characters, taken to be the extension: "room.csb" would become
    // "room.positions.json". The name must have at least four characters, or replace() throws.
    file.replace(file.size() - 4, 4, ".positions.json");
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(file);
    // Parsing without exceptions gives a discarded value for missing or broken text. That is not
    // an object, so it ends in the message below and not in a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // A malformed entry becomes (0, 0) rather than being dropped, so the rows after it keep their
    // index.
    const auto point = [](const nlohmann::json& v) {
        return v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()
                   ? eng::Vec2(v[0].get<float>(), v[1].get<float>())
                   : eng::Vec2();
    };
    if (j.is_object()) {
        for (const auto& v : j.value("badge", nlohmann::json::array())) p.badge.push_back(point(v));
        for (const auto& v : j.value("pet", nlohmann::json::array())) p.pet.push_back(point(v));
        for (const auto& v : j.value("view", nlohmann::json::array())) {
            p.view.push_back(point(v));
            // The third number is optional: [100, 200, 260] gives a y of 200, or 260 on tall
            // screens, while [100, 200] gives 200 on both.
            p.viewTallY.push_back(v.is_array() && v.size() >= 3 && v[2].is_number() ? v[2].get<float>()
                                                                                    : point(v).y);
        }
    } else {
        fprintf(stderr, "villa: no position table in %s\n", file.c_str());
    }
    // A failed read is cached as well, with empty tables, so the file is not tried again and the
    // callers' fallbacks apply.
    return cache.emplace(room, std::move(p)).first->second;
}

template <typename T>
T rowOf(const std::vector<T>& table, int index, T fallback) {
    // Has to come before the clamp, whose upper bound would be -1 for an empty table.
    if (table.empty()) return fallback;
    // An index outside the table takes the nearest row: with 5 rows, 7 gives row 4 and -1 gives
    // row 0.
    return table[std::clamp(index, 0, static_cast<int>(table.size()) - 1)];
}
}  // namespace

// --- statics -------------------------------------------------------------------------------------

void GameVillaLayer::initVilla() {
    setStoredBool(villa::unlockedKey(0), true);
    setStoredBool(villa::kRedDotKey, false);
    isShown = !villa::isComplete(villa::kLastRoom);
    // A room chosen by the player counts for one entry: it is set back to -1 once read, so the
    // next call returns to the highest room. It also shows the villa when the last room is
    // complete, which otherwise hides it.
    const int chosen = getStoredInt(villa::kChosenRoomKey, -1);
    if (chosen != -1) {
        roomIndex = villa::clampRoom(chosen);
        setStoredInt(villa::kChosenRoomKey, -1);
        isShown = true;
    } else {
        roomIndex = villa::storedMaxRoom();
    }
}

GameVillaLayer* GameVillaLayer::create() { return eng::createAndInit<GameVillaLayer>(); }

bool GameVillaLayer::shouldShowGuide() {
    // The guide needs at least 3 stars and is offered until GameVillaGuide::show() has stored its
    // key.
    return isShown && getStarNum() > 2 && !getStoredBool(villa::kGuideShownKey, false);
}

int GameVillaLayer::getStarNum() { return getStoredInt(villa::kStarsKey, 0); }
void GameVillaLayer::setStarNum(int n) { setStoredInt(villa::kStarsKey, n); }

eng::Vec2 GameVillaLayer::viewPositionFor(int room, int bought, bool tall) {
    const RoomPositions& p = positionsOf(room);
    const eng::Size size = villa::pictureSizeOf(room);
    eng::Vec2 v = rowOf(p.view, bought, eng::Vec2(size.width, size.height));
    // Only the height differs on tall screens; x stays as it was. Without a table, the fallback
    // keeps the y already found.
    if (tall) v.y = rowOf(p.viewTallY, bought, v.y);
    return v;
}

eng::Vec2 GameVillaLayer::petPositionFor(int room, int bought) {
    return rowOf(positionsOf(room).pet, bought, eng::Vec2(400, 200));
}

eng::Vec2 GameVillaLayer::badgePositionFor(int room, int bought) {
    return rowOf(positionsOf(room).badge, bought, eng::Vec2(400, 400));
}

// --- build ---------------------------------------------------------------------------------------

GameVillaLayer::~GameVillaLayer() {
    // The observer and the scheduled step both capture this, so neither may outlive the layer.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unschedule(kIdleKey);
}

bool GameVillaLayer::init() {
    if (!eng::Node::init()) return false;
    room_ = villa::clampRoom(roomIndex);
    pieces_ = villa::piecesOf(room_);
    setStoredInt(villa::kShownRoomKey, room_);
    highestRoom_ = villa::storedMaxRoom();
    // A room left with every piece bought and no completion (the app stopped in between) is mended.
    if (villa::repairRoom(room_)) highestRoom_ = villa::storedMaxRoom();
    // Read after the repair above, since everything placed from here on depends on this count.
    bought_ = villa::storedBought(room_);
    buildRoom();
    applyVisibility();
    // The badge loops while the confirm panel rests on frame 0. Both timelines were attached by
    // buildRoom(), so this must follow it.
    if (badgeTimeline_) badgeTimeline_->gotoFrameAndPlay(0, 130, true);
    if (confirmTimeline_) confirmTimeline_->gotoFrameAndPause(0);
    // In a finished room there is nothing left to buy, so the badge and the confirm panel are
    // hidden.
    if (bought_ >= pieces_) {
        showNode(badge_, false);
        showNode(confirm_, false);
    }
    if (priceLabel_) setLocalizedText(priceLabel_, std::to_string(villa::priceOf(room_)));
    setUpPet();
    scrollToNextPiece(1);
    placeBadge();
    updateFinger();
    eng::NotificationCenter::getInstance()->addObserver(this, kShowVillaView, [this] {
        // The home scene is looked up when the notification arrives, because the layer has no
        // parent yet during init(). The name check keeps a repeated request from stacking a second
        // view.
        SceneHome* scene = home();
        if (scene && !scene->getChildByName(kVillaViewName))
            scene->addChild(GameVillaSelect::create(), 0, kVillaViewName);
    });
    idleTimer_ = 0;
    // Picks one of three periods at random: about 6.83, 8.5 or 10.17.
    idlePeriod_ = 5.166667f + static_cast<float>(1 + lrand48() % 3) * 1.666667f;
    schedule([this](float dt) { idleStep(dt); }, 1.0f / 60, kIdleKey);
    // Cleared last: from here on scrollToNextPiece() puts the pet at its stored position instead
    // of the one for the current count.
    justBuilt_ = false;
    return true;
}

void GameVillaLayer::buildRoom() {
    roomLayout_ = eng::LayoutLoader::createNode(villa::layoutFileOf(room_));
    roomLayout_->setPosition(villa::layoutOriginOf(room_));
    addChild(roomLayout_, 2);
    attachVillaArt(roomLayout_);
    content_ = childByEntry(roomLayout_, kContentEntry);
    // An empty node stands in for missing content, so the code below and the later placement
    // methods can use content_ without a check.
    if (!content_) {
        content_ = eng::Node::create();
        roomLayout_->addChild(content_);
    }
    badge_ = childByEntry(content_, kBadgeEntry);
    // The badge and the button inside it share one entry number; the second search starts from the
    // badge itself. The confirm panel below is found in the same way.
    badgeButton_ = dynamic_cast<eng::ui::Widget*>(childByEntry(badge_, kBadgeEntry));
    bindButton(badgeButton_, villa::badgeTag(room_));
    if (badge_) {
        badgeTimeline_ = eng::LayoutLoader::createTimeline(getNameTableEntry(kBadgeTimelineEntry));
        badge_->runAction(badgeTimeline_);
        finger_ = eng::SkeletonAnimation::createWithFile(
            kFingerSkeleton, "hon_beautiful/hon_refresh/dq_doily_floord.atlas", 1.2f);
        if (finger_) {
            static_cast<eng::SkeletonAnimation*>(finger_)->setAnimation(0, "animation", true);
            finger_->setPosition(eng::Vec2(3, -4));
            finger_->setRotation(-30);
            badge_->addChild(finger_, 5);
        }
    }
    confirm_ = childByEntry(content_, kConfirmEntry);
    if (confirm_) {
        confirmTimeline_ = eng::LayoutLoader::createTimeline(getNameTableEntry(kConfirmTimelineEntry));
        confirm_->runAction(confirmTimeline_);
        eng::Node* panel = childByEntry(confirm_, kBadgeEntry);
        // The panel gets the same tag as its buy button, so a tap anywhere on it reaches the
        // handler as a buy tap.
        bindButton(panel, villa::buyTag(room_));
        buyButton_ = childByEntry(panel, kBuyButtonEntry);
        bindButton(buyButton_, villa::buyTag(room_));
        confirmText_ = childByEntry(buyButton_, kTextEntry);
        eng::Node* price = childByEntry(panel, kPriceButtonEntry);
        bindButton(price, villa::priceTag(room_));
        priceLabel_ = childByEntry(price, kPriceLabelEntry);
    }
    bindButton(findVillaNode(roomLayout_, getNameTableEntry(kCloseAreaEntry)), villa::kCloseTag);
    for (int i = 0; i < pieces_; ++i) {
        eng::Node* node = content_->getChildByName("furniture_" + std::to_string(i));
        // A piece's tag is its index.
        bindButton(node, i);
        // Missing nodes are stored as null, so that the place in the vector remains the piece's
        // index. The old pieces follow the same rule, with null for a piece that has no old
        // picture of its own.
        pieceNodes_.push_back(node);
        oldPieceNodes_.push_back(villa::oldPieceOf(room_, i) == i
                                     ? content_->getChildByName("furniture_old_" + std::to_string(i))
                                     : nullptr);
    }
    for (const villa::Decoration& d : villa::decorationsOf(room_))
        bindButton(findVillaNode(content_, getNameTableEntry(d.entry)), d.tag);
}

void GameVillaLayer::bindButton(eng::Node* node, int tag) {
    // The cast also gives null for a null node, so callers can pass the result of a search
    // straight in.
    auto* widget = dynamic_cast<eng::ui::Widget*>(node);
    if (!widget) return;
    widget->setTag(tag);
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { onFurnitureTouch(sender, type); });
}

eng::Node* GameVillaLayer::piece(int i) const {
    return i >= 0 && i < static_cast<int>(pieceNodes_.size()) ? pieceNodes_[i] : nullptr;
}

eng::Node* GameVillaLayer::oldPiece(int i) const {
    return i >= 0 && i < static_cast<int>(oldPieceNodes_.size()) ? oldPieceNodes_[i] : nullptr;
}

void GameVillaLayer::applyVisibility() {
    for (int i = 0; i < pieces_; ++i) {
        showNode(piece(i), villa::isPieceVisible(room_, i, bought_));
        showNode(oldPiece(i), villa::isOldPieceVisible(room_, i, bought_));
    }
    for (const villa::Decoration& d : villa::decorationsOf(room_))
        showNode(findVillaNode(content_, getNameTableEntry(d.entry)),
                 villa::isDecorationVisible(room_, d.tag, bought_));
    // A companion appears once enough pieces are bought: with a count of 3 it is hidden at 2 and
    // shown from 3 on.
    for (const villa::Companion& c : villa::companionsOf(room_))
        showNode(findVillaNode(content_, c.node), bought_ >= c.count);
    // One guide node per room; only the current room's shows, with the mark of the next piece.
    for (int r = 0; r < villa::kRoomCount; ++r) {
        // Guide nodes are numbered from 1 but their marks from 0: in room 1 with 2 pieces bought,
        // "node_guide_2" shows with its "guide_2".
        eng::Node* guide = content_->getChildByName("node_guide_" + std::to_string(r + 1));
        showNode(guide, r == room_);
        if (!guide) continue;
        for (int i = 0; i < villa::kMaxPieces; ++i)
            showNode(guide->getChildByName("guide_" + std::to_string(i)), r == room_ && i == bought_);
    }
}

void GameVillaLayer::placeBadge() {
    if (bought_ >= pieces_) return;
    const eng::Vec2 at = badgePositionFor(room_, bought_);
    if (badge_) badge_->setPosition(at);
    if (confirm_) {
        // Keeps the confirm panel within the room's width, which is larger in room 1. A badge at x
        // 1500 leaves the panel there in room 1 and at 1360 elsewhere; one at 20 moves it to 50.
        // The badge itself is not clamped.
        const float maxX = room_ == 1 ? 1632 : 1360;
        confirm_->setPosition(eng::Vec2(std::clamp(at.x, 50.0f, maxX), at.y));
    }
    eng::Node* guide = content_->getChildByName("node_guide_" + std::to_string(room_ + 1));
    if (guide) {
        for (int i = 0; i < villa::kMaxPieces; ++i)
            showNode(guide->getChildByName("guide_" + std::to_string(i)), i == bought_);
    }
}

void GameVillaLayer::scrollToNextPiece(int mode) {
    const std::string xKey = villa::petXKey(room_), yKey = villa::petYKey(room_);
    // An x of -1 means nothing is stored for this room yet, so the pet starts at the place for
    // zero pieces.
    if (getStoredInt(xKey, -1) == -1) {
        const eng::Vec2 start = petPositionFor(room_, 0);
        setStoredInt(xKey, static_cast<int>(start.x));
        setStoredInt(yKey, static_cast<int>(start.y));
    }
    if (pet_) {
        if (justBuilt_) {
            const eng::Vec2 at = petPositionFor(room_, bought_);
            pet_->setPosition(at);
            // Stored as integers, so fractions are cut off: 412.7 comes back as 412.
            setStoredInt(xKey, static_cast<int>(at.x));
            setStoredInt(yKey, static_cast<int>(at.y));
        } else {
            pet_->setPosition(eng::Vec2(static_cast<float>(getStoredInt(xKey, 0)),
                                        static_cast<float>(getStoredInt(yKey, 0))));
        }
    }
    const eng::Vec2 view = viewPositionFor(room_, bought_, isTallScreen());
    // Mode 1 jumps to the view, as init() needs for the first frame; other modes glide there in
    // half a second.
    if (mode == 1) {
        content_->setPosition(view);
    } else {
        content_->runAction(eng::MoveTo::create(0.5, view));
    }
}

void GameVillaLayer::updateFinger() {
    if (!finger_) return;
    const bool guided = getStoredBool(villa::kGuideShownKey, false);
    // The finger waits until the guide has been shown and the stars exceed twice the price: at a
    // price of 3 it takes 7 stars, as 6 are not enough.
    showNode(finger_, guided && bought_ < pieces_ && getStarNum() > villa::priceOf(room_) * 2);
}

// Works only while the layer is a direct child of the home scene; otherwise it gives null, and its
// callers handle that.
SceneHome* GameVillaLayer::home() const { return dynamic_cast<SceneHome*>(getParent()); }

bool GameVillaLayer::touchesAllowed() const {
    SceneHome* scene = home();
    // Without a home scene there is nobody to lock touches, so they count as allowed.
    return !scene || scene->areTouchesAllowed();
}

void GameVillaLayer::setTouchLock(bool locked) {
    // The scene stores the opposite sense, allowed rather than locked, hence the negation.
    if (SceneHome* scene = home()) scene->setTouchesAllowed(!locked);
}

}  // namespace qb
