// Board effects: particle definitions read once per board, the pop effects, the small one-shot
// effects other sequences end with, and the quest and bonus pop-ups.
#include "board/specials/board_effects.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/bubble.h"
#include "board/kind_table.h"
#include "board/quest_hook.h"
#include "core/sound.h"
#include "eng/action/actions.h"
#include "eng/io/file_utils.h"
#include "eng/layout/action_timeline.h"
#include "eng/layout/layout_loader.h"
#include "eng/scene/particle_system.h"
#include "eng/scene/sprite.h"
#include "eng/skeleton/skeleton_animation.h"
#include "eng/ui/text.h"
#include "formats/name_table.h"

namespace qb {

namespace {
constexpr int kEffectZ = 100;
// Positions in the name table, used by showQuestItemEffect: this one gives the layout file, the
// next two the names of the text and picture nodes inside it.
constexpr int kQuestPopupEntry = 2150;
constexpr int kQuestTextEntry = 82;
constexpr int kQuestPictureEntry = 340;

// showShotTrailBurst counts to five on its own, so a change in the length of this list needs the
// same change there.
constexpr const char* kShotTrailFiles[] = {"by/tlf_ato_gettogether.plist", "by/tlf_sig_invariants.plist",
                                           "by/tlf_dis_knapsack.plist", "by/tlf_you_turn.plist",
                                           "by/tlf_dom_pleasure.plist"};
// In the order of the plain colours 1..8.
constexpr const char* kColourPopFiles[] = {"by/tlf_cen_about.plist",  "by/tlf_pre_moving.plist",
                                           "by/tlf_sen_zero.plist",   "by/tlf_bos_multidimensional.plist",
                                           "by/tlf_com_cow.plist",    "by/tlf_yea_six.plist",
                                           "by/tlf_nos_formal.plist", "by/tlf_une_access.plist"};
// A counter bubble's pop plays all six of these together; the loop in showPopParticles has that
// count written out.
constexpr const char* kSpecialPopFiles[] = {"by/tlf_mou_tall.plist",    "by/tlf_vow_record.plist",
                                            "by/tlf_unl_golf.plist",    "by/tlf_ani_unhealthy.plist",
                                            "by/tlf_ill_adapter.plist", "by/tlf_egg_comparative.plist"};
constexpr const char* kJewelBurstFiles[] = {"by/tlf_car_moist.plist", "by/tlf_sce_cairo.plist",
                                            "by/tlf_com_solving.plist", "by/tlf_che_personal.plist",
                                            "by/tlf_you_chopstick.plist"};
constexpr const char* kBoardPointFiles[] = {"by/tlf_res_scissors.plist", "by/tlf_avo_second.plist",
                                            "by/tlf_ino_unmarshal.plist"};

// N comes from the array itself, so the bound follows the list. With five files, -1 becomes 0 and
// 9 becomes 4; a bad index shows the nearest end of the list instead of reading outside it.
template <size_t N>
int clampIndex(int i, const char* const (&)[N]) {
    return std::clamp(i, 0, static_cast<int>(N) - 1);
}

}  // namespace

// Loads the winner and ribbon definitions up front, so the first ordinary pop doesn't have to read
// its file in the middle of play. The other definitions are read when first asked for.
void BoardEffects::attach(BoardView& board) {
    BoardPart::attach(board);
    getWinnerParticleDef();
    getRibbonParticleDef();
}

namespace {

// A pop's particles, shown once the pop's delay has passed, as a call later would show them. One
// recycled object that holds the bubble: a blast starts dozens at once, and a call with a held
// bubble in its closure would allocate for each.
class PopParticlesLater final : public eng::ActionInterval, public eng::Recycled<PopParticlesLater> {
  public:
    static PopParticlesLater* create(double delay, BoardEffects* effects, Bubble* bubble) {
        return eng::createWith<PopParticlesLater>([&](PopParticlesLater& p) {
            p.effects_ = effects;
            p.bubble_ = bubble;
            return p.initWithDuration(delay);
        });
    }
    // The copy holds the same bubble and starts with its own called_ flag.
    PopParticlesLater* clone() const override { return create(duration_, effects_, bubble_.get()); }

    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        // Restarting the action must allow it to fire again, so the flag is cleared here and not
        // only at construction.
        called_ = false;
    }
    void update(float t) override {
        // Progress runs from 0 to 1, so nothing happens until the delay is complete. The flag
        // keeps a second update at 1 from showing the particles twice.
        if (t < 1.0f || called_) return;
        called_ = true;
        effects_->showPopParticles(bubble_.get(), true);
    }

  private:
    friend class eng::Factory;
    PopParticlesLater() = default;

    // A plain pointer that keeps nothing alive: the effects object must outlast every step still
    // waiting on the layer.
    BoardEffects* effects_ = nullptr;
    // Keeps the bubble alive through the delay, since showPopParticles still reads its position,
    // type and overlay after it may have left the board.
    eng::RefPtr<Bubble> bubble_;
    bool called_ = false;
};

}  // namespace

void BoardEffects::onShot() {
    questPops_ = 0;
    questDrops_ = 0;
}

void BoardEffects::onPopped(Bubble* bubble, float delay) {
    // The board runs the step, not the bubble, so it still runs when the bubble leaves at the same moment.
    board_->layer()->runAction(PopParticlesLater::create(std::max(delay, 0.0f), this, bubble));
}

// --- definition caches ------------------------------------------------------------------------------

eng::ValueMap BoardEffects::getWinnerParticleDef() {
    // A separate flag, not a test for an empty map, marks the file as read, so a file that yields
    // nothing isn't read again on each pop.
    if (!winnerParticleLoaded_) {
        winnerParticleDef_ = eng::FileUtils::getInstance()->getValueMapFromFile("by/tlf_imm_sign.plist");
        winnerParticleLoaded_ = true;
    }
    return winnerParticleDef_;
}

eng::ValueMap BoardEffects::getRibbonParticleDef() {
    // One flag covers both ribbon files, so they are loaded together, though only the first is
    // returned.
    if (!ribbonParticleLoaded_) {
        ribbonParticleDef_ = eng::FileUtils::getInstance()->getValueMapFromFile("by/tlf_equ_sorting.plist");
        ribbonSecondParticleDef_ =
            eng::FileUtils::getInstance()->getValueMapFromFile("by/tlf_rou_laugh.plist");
        ribbonParticleLoaded_ = true;
    }
    return ribbonParticleDef_;
}

eng::ValueMap BoardEffects::getMaskParticleDef() {
    if (!maskParticleLoaded_) {
        maskParticleDef_ = eng::FileUtils::getInstance()->getValueMapFromFile("by/tlf_can_lose.plist");
        maskParticleLoaded_ = true;
    }
    return maskParticleDef_;
}

// Looks the file up by the text of its path, reading it on the first request only. The result is
// returned by value, so a caller's map stays valid when the cache vector grows and moves its
// entries.
eng::ValueMap BoardEffects::cachedDefinition(const char* file) {
    for (const auto& [name, dictionary] : definitionCache_)
        if (name == file) return dictionary;
    // Counts misses of this cache alone; the winner, ribbon and mask definitions have their own
    // members and aren't included.
    ++definitionFilesRead_;
    definitionCache_.emplace_back(file, eng::FileUtils::getInstance()->getValueMapFromFile(file));
    return definitionCache_.back().second;
}

eng::ValueMap BoardEffects::getShotTrailPlist(int i) {
    // The first request for any trail loads the whole set, so the later ones are served from
    // memory.
    for (const char* f : kShotTrailFiles) cachedDefinition(f);
    return cachedDefinition(kShotTrailFiles[clampIndex(i, kShotTrailFiles)]);
}
eng::ValueMap BoardEffects::getJewelPlist() { return cachedDefinition("by/tlf_sta_matrix.plist"); }
eng::ValueMap BoardEffects::getCagePlist() { return cachedDefinition("by/tlf_pos_pleased.plist"); }
eng::ValueMap BoardEffects::getSpikePlist() { return cachedDefinition("by/tlf_rim_aggregation.plist"); }
eng::ValueMap BoardEffects::getSpecialPopPlists(int i) {
    for (const char* f : kSpecialPopFiles) cachedDefinition(f);
    return cachedDefinition(kSpecialPopFiles[clampIndex(i, kSpecialPopFiles)]);
}
eng::ValueMap BoardEffects::getColourPopPlist(BubbleType kind) {
    for (const char* f : kColourPopFiles) cachedDefinition(f);
    // Types count from 1 and the list from 0: type 1 takes entry 0 and type 8 entry 7. Anything
    // higher, such as 70, is clamped to the last entry.
    return cachedDefinition(kColourPopFiles[clampIndex(static_cast<int>(kind) - 1, kColourPopFiles)]);
}

eng::ParticleSystem* BoardEffects::showFileEffect(const char* file, eng::Vec2 at, int z) {
    return addEffect(cachedDefinition(file), at, z);
}

void BoardEffects::showShotTrailBurst(eng::Vec2 at, int z) {
    for (int i = 0; i < 5; ++i) addEffect(getShotTrailPlist(i), at, z);
}

// The layer owns the effect once it is added, and the effect removes itself when finished, so
// callers shouldn't keep the returned pointer for long. It is null if the particle system couldn't
// be created.
eng::ParticleSystem* BoardEffects::addEffect(const eng::ValueMap& dictionary, eng::Vec2 at, int z) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create(dictionary);
    if (!effect) return nullptr;
    effect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(at);
    board_->layer()->addChild(effect, z);
    return effect;
}

// --- pops ---------------------------------------------------------------------------------------------

void BoardEffects::showPopParticles(eng::Node* node, bool withColour) {
    auto* bubble = dynamic_cast<Bubble*>(node);
    if (!bubble) return;
    // Many pops in one frame share one sound.
    const int tick = board_->watcherTicks();
    // After a sound at tick 100, pops at ticks 101 to 104 are silent and 105 plays again. The
    // starting value of -1000 lets the first pop sound at tick 0.
    if (tick - lastPopSoundTick_ > 4) {
        lastPopSoundTick_ = tick;
        ++popSoundsPlayed_;
        playSoundEffect("yk_fun_eighteenth");
    }
    const eng::Vec2 at = bubble->getPosition();
    const BubbleType overlay = bubble->getOverlayType();
    const BubbleType kind = bubble->getType();
    bool played = false;
    if (overlay == kOverlayCageClosed || overlay == kOverlayCageOpen) {
        addEffect(getMaskParticleDef(), at, kEffectZ);
        addEffect(getCagePlist(), at, kEffectZ);
        played = true;
    }
    // Not an else branch: a caged counter bubble shows the cage effects and these as well.
    if (isCounterBubble(bubble)) {
        for (int i = 0; i < 6; ++i) addEffect(getSpecialPopPlists(i), at, kEffectZ);
        played = true;
    }
    if (overlay == kOverlayLantern) {
        for (int i = 0; i < 5; ++i)
            addEffect(getColourPopPlist(static_cast<BubbleType>(i + 1)), at, kEffectZ);
        addEffect(getCagePlist(), at, kEffectZ);
        // The balloon's own end follows its burst.
        eng::Sprite* waiter = eng::Sprite::create();
        waiter->setVisible(false);
        board_->layer()->addChild(waiter);
        waiter->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f), eng::RemoveSelf::create()));
    } else if (!played) {
        // The vector carries the row in x and the column in y.
        const eng::Vec2 rc = bubble->getRowCol();
        const int r = static_cast<int>(rc.x), c = static_cast<int>(rc.y);
        const bool leafCovered = board_->isLeafCovered(r, c);
        // The spike test comes first, so types 85 and 86 get their own effect even under a leaf
        // cover. Without withColour they are treated like other bubbles.
        if (withColour && (kind == 85 || kind == 86)) {
            showSpikePop(bubble);
        } else if (leafCovered) {
            showLeafCoverClear(bubble);
        } else {
            addEffect(getWinnerParticleDef(), at, kEffectZ);
        }
    }
    // With 3 pops and 3 drops the pop-up appears; with 3 and 2 it doesn't. Requiring at least one
    // pop keeps 0 and 0 from matching. The pop count is left for showQuestItemEffect, which still
    // has to display it.
    if (questPops_ >= 1 && questPops_ == questDrops_) {
        questDrops_ = 0;
        showQuestItemEffect();
    }
}

void BoardEffects::showLeafCoverClear(eng::Node* bubble) {
    if (!bubble) return;
    playSoundEffect("yk_com_mouthtomouth_shatter");
    addEffect(cachedDefinition("by/tlf_hom_berlin.plist"), bubble->getPosition(), kEffectZ);
    addEffect(cachedDefinition("by/tlf_bcl_rooster.plist"), bubble->getPosition(), kEffectZ);
}

// Only plays the sound and places the particles; hiding the bubble or taking it off the board is
// left to the caller.
void BoardEffects::showJewelPop(eng::Node* bubble) {
    if (!bubble) return;
    playSoundEffect("yk_com_mouthtomouth_shatter");
    addEffect(getJewelPlist(), bubble->getPosition(), kEffectZ);
}

void BoardEffects::showSpikePop(eng::Node* bubble) {
    if (!bubble) return;
    playSoundEffect("yk_com_mouthtomouth_shatter");
    addEffect(getSpikePlist(), bubble->getPosition(), kEffectZ);
}

void BoardEffects::showQuestItemEffect() {
    const std::string file = getNameTableEntry(kQuestPopupEntry);
    eng::Node* popup = eng::LayoutLoader::createNode(file);
    // The number is saved for the text and the counter cleared before the layout is checked, so a
    // layout that fails to load doesn't carry the count into the next pop-up.
    const int pops = questPops_;
    questPops_ = 0;
    if (!popup) return;
    popup->setScale(0.8f);
    popup->setPosition(480, 180);
    board_->layer()->addChild(popup, kEffectZ);
    if (auto* text = dynamic_cast<eng::ui::Text*>(popup->getChildByName(getNameTableEntry(kQuestTextEntry))))
        text->setString(std::to_string(pops));
    const int colour = questColour();
    auto* picture = dynamic_cast<eng::Sprite*>(popup->getChildByName(getNameTableEntry(kQuestPictureEntry)));
    // With no quest colour the layout's own picture stays.
    if (picture && colour > 0) picture->setSpriteFrame(Bubble::bubbleFrameName(colour, colour));
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        popup->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 90, false);
    }
    // The removal has its own 1.5 second timer and doesn't watch the timeline, so a longer
    // animation needs a longer delay here.
    popup->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::RemoveSelf::create()));
}

}  // namespace qb
