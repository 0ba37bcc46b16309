// Board effects: particle definitions read once per board, the pop effects, the small one-shot
// effects other sequences end with, and the quest and bonus pop-ups.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/bubble.h"
#include "board/bubble_board_layer.h"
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
#include "level/node_score_popup.h"

namespace qb {

namespace {
constexpr int kLanternLightTag = 919;
constexpr int kEffectZ = 100;
constexpr int kQuestPopupEntry = 2150;
constexpr int kQuestTextEntry = 82;

constexpr const char* kShotTrailFiles[] = {"by/tlf_ato_gettogether.plist", "by/tlf_sig_invariants.plist",
                                           "by/tlf_dis_knapsack.plist", "by/tlf_you_turn.plist",
                                           "by/tlf_dom_pleasure.plist"};
// In the order of the plain colours 1..8.
constexpr const char* kColourPopFiles[] = {"by/tlf_cen_about.plist",  "by/tlf_pre_moving.plist",
                                           "by/tlf_sen_zero.plist",   "by/tlf_bos_multidimensional.plist",
                                           "by/tlf_com_cow.plist",    "by/tlf_yea_six.plist",
                                           "by/tlf_nos_formal.plist", "by/tlf_une_access.plist"};
constexpr const char* kSpecialPopFiles[] = {"by/tlf_mou_tall.plist",    "by/tlf_vow_record.plist",
                                            "by/tlf_unl_golf.plist",    "by/tlf_ani_unhealthy.plist",
                                            "by/tlf_ill_adapter.plist", "by/tlf_egg_comparative.plist"};
constexpr const char* kJewelBurstFiles[] = {"by/tlf_car_moist.plist", "by/tlf_sce_cairo.plist",
                                            "by/tlf_com_solving.plist", "by/tlf_che_personal.plist",
                                            "by/tlf_you_chopstick.plist"};
constexpr const char* kBoardPointFiles[] = {"by/tlf_res_scissors.plist", "by/tlf_avo_second.plist",
                                            "by/tlf_ino_unmarshal.plist"};

template <size_t N>
int clampIndex(int i, const char* const (&)[N]) {
    return std::clamp(i, 0, static_cast<int>(N) - 1);
}

eng::Vec2 centreOfNode(eng::Node* node) {
    if (!node) return {};
    return node->getPosition();
}
}  // namespace

// --- definition caches ------------------------------------------------------------------------------

eng::ValueMap BubbleBoardLayer::cachedDefinition(const char* file) {
    for (const auto& [name, dictionary] : definitionCache_)
        if (name == file) return dictionary;
    ++definitionFilesRead_;
    definitionCache_.emplace_back(file, eng::FileUtils::getInstance()->getValueMapFromFile(file));
    return definitionCache_.back().second;
}

eng::ValueMap BubbleBoardLayer::getShotTrailPlist(int i) {
    for (const char* f : kShotTrailFiles) cachedDefinition(f);
    return cachedDefinition(kShotTrailFiles[clampIndex(i, kShotTrailFiles)]);
}
eng::ValueMap BubbleBoardLayer::getBlastPlist() { return cachedDefinition("by/tlf_fat_castle.plist"); }
eng::ValueMap BubbleBoardLayer::getSparklePlist() { return cachedDefinition("by/tlf_cha_all.plist"); }
eng::ValueMap BubbleBoardLayer::getJewelPlist() { return cachedDefinition("by/tlf_sta_matrix.plist"); }
eng::ValueMap BubbleBoardLayer::getCagePlist() { return cachedDefinition("by/tlf_pos_pleased.plist"); }
eng::ValueMap BubbleBoardLayer::getSpikePlist() { return cachedDefinition("by/tlf_rim_aggregation.plist"); }
eng::ValueMap BubbleBoardLayer::getSpecialPopPlists(int i) {
    for (const char* f : kSpecialPopFiles) cachedDefinition(f);
    return cachedDefinition(kSpecialPopFiles[clampIndex(i, kSpecialPopFiles)]);
}
eng::ValueMap BubbleBoardLayer::getJewelBurstPlists(int i) {
    for (const char* f : kJewelBurstFiles) cachedDefinition(f);
    return cachedDefinition(kJewelBurstFiles[clampIndex(i, kJewelBurstFiles)]);
}
eng::ValueMap BubbleBoardLayer::getColourPopPlist(BubbleType kind) {
    for (const char* f : kColourPopFiles) cachedDefinition(f);
    return cachedDefinition(kColourPopFiles[clampIndex(static_cast<int>(kind) - 1, kColourPopFiles)]);
}

eng::ParticleSystem* BubbleBoardLayer::addEffect(const eng::ValueMap& dictionary, eng::Vec2 at, int z) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create(dictionary);
    if (!effect) return nullptr;
    effect->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(at);
    addChild(effect, z);
    return effect;
}

// --- pops ---------------------------------------------------------------------------------------------

void BubbleBoardLayer::showPopParticles(eng::Node* node, bool withColour) {
    auto* bubble = dynamic_cast<Bubble*>(node);
    if (!bubble) return;
    // Many pops in one frame share one sound.
    if (watcherTicks_ - lastPopSoundTick_ > 4) {
        lastPopSoundTick_ = watcherTicks_;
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
        addChild(waiter);
        waiter->runAction(eng::Sequence::create(eng::DelayTime::create(0.6f), eng::RemoveSelf::create()));
    } else if (!played) {
        const eng::Vec2 rc = bubble->getRowCol();
        const int r = static_cast<int>(rc.x), c = static_cast<int>(rc.y);
        const bool leafCovered = r >= 0 && r < kRows && c >= 0 && c < kColumns && leafCoverGrid_[r][c] != 0;
        if (withColour && (kind == 85 || kind == 86)) {
            showSpikePop(bubble);
        } else if (leafCovered) {
            showLeafCoverClear(bubble);
        } else {
            addEffect(getWinnerParticleDef(), at, kEffectZ);
        }
    }
    if (questPops_ >= 1 && questPops_ == questDrops_) {
        questDrops_ = 0;
        showQuestItemEffect();
    }
}

void BubbleBoardLayer::showLeafCoverClear(eng::Node* bubble) {
    if (!bubble) return;
    playSoundEffect("yk_com_mouthtomouth_shatter");
    addEffect(cachedDefinition("by/tlf_hom_berlin.plist"), bubble->getPosition(), kEffectZ);
    addEffect(cachedDefinition("by/tlf_bcl_rooster.plist"), bubble->getPosition(), kEffectZ);
}

void BubbleBoardLayer::showJewelPop(eng::Node* bubble) {
    if (!bubble) return;
    playSoundEffect("yk_com_mouthtomouth_shatter");
    addEffect(getJewelPlist(), bubble->getPosition(), kEffectZ);
}

void BubbleBoardLayer::showSpikePop(eng::Node* bubble) {
    if (!bubble) return;
    playSoundEffect("yk_com_mouthtomouth_shatter");
    addEffect(getSpikePlist(), bubble->getPosition(), kEffectZ);
}

void BubbleBoardLayer::showSourceEffect(eng::Node* node) {
    if (node) addEffect(cachedDefinition("by/tlf_sou_modifier.plist"), node->getPosition(), kEffectZ);
}

void BubbleBoardLayer::showBoardSparkle() {
    addEffect(cachedDefinition("by/tlf_sho_index.plist"),
              eng::Vec2(getContentSize().width / 2, getContentSize().height / 2), kEffectZ);
}

void BubbleBoardLayer::playRibbon(eng::Node* /*node*/, CellRecord cell) {
    playSoundEffect("yk_cok_classroom");
    auto* ribbon = eng::SkeletonAnimation::createWithFile("hon_beautiful/hon_preprocessor/ribbon.skel",
                                                          "hon_beautiful/hon_preprocessor/ribbon.atlas");
    if (!ribbon) return;
    ribbon->setPosition(cellToPosition(cell.row, cell.column));
    ribbon->setAnimation(0, "animation", false);
    addChild(ribbon, kEffectZ);
    ribbon->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::RemoveSelf::create()));
}

void BubbleBoardLayer::showLightningSpark(eng::Vec2 at, float /*a*/, float /*b*/) {
    addEffect(cachedDefinition("by/tlf_map_global.plist"), at, kEffectZ);
    addEffect(cachedDefinition("by/tlf_sho_writingbrush.plist"), at, kEffectZ);
}

void BubbleBoardLayer::showTargetFreedFlash(int row, int column, float delay) {
    const eng::Vec2 at = cellToPosition(row, column);
    delay = std::max(delay, 0.0f);
    eng::Sprite* ring = eng::Sprite::createWithSpriteFrameName("inh_unusu_cloth.png");
    if (ring) {
        ring->setPosition(at);
        ring->setScale(1.1f);
        ring->setVisible(false);
        addChild(ring, kEffectZ);
        ring->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(),
                                              eng::ScaleTo::create(0.3f, 0.1f), eng::Hide::create(),
                                              eng::RemoveSelf::create()));
    }
    eng::Sprite* burst = eng::Sprite::createWithSpriteFrameName("rus_quite_everything.png");
    if (burst) {
        burst->setPosition(at);
        burst->setScale(0.5f);
        burst->setVisible(false);
        addChild(burst, kEffectZ);
        burst->runAction(eng::Sequence::create(
            eng::DelayTime::create(delay + 0.15f), eng::DelayTime::create(0.15f), eng::Show::create(),
            eng::Spawn::create(
                eng::ScaleTo::create(0.3f, 1.2f),
                eng::Sequence::create(eng::DelayTime::create(0.1f), eng::FadeOut::create(0.1f))),
            eng::Hide::create(), eng::RemoveSelf::create()));
    }
}

void BubbleBoardLayer::showQuestItemEffect() {
    const std::string file = getNameTableEntry(kQuestPopupEntry);
    eng::Node* popup = eng::LayoutLoader::createNode(file);
    const int pops = questPops_;
    questPops_ = 0;
    if (!popup) return;
    popup->setScale(0.8f);
    popup->setPosition(480, 180);
    addChild(popup, kEffectZ);
    if (auto* text = dynamic_cast<eng::ui::Text*>(popup->getChildByName(getNameTableEntry(kQuestTextEntry))))
        text->setString(std::to_string(pops));
    if (eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        popup->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 90, false);
    }
    popup->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::RemoveSelf::create()));
}

void BubbleBoardLayer::showBonusScore(int column, int row, int /*rowCol*/, float delay, bool fromDrop) {
    if (!scorePopup_) return;
    scorePopup_->showScore(fromDrop ? 30 : 20, delay, cellToPosition(row, column), true, false, 0, false);
}

void BubbleBoardLayer::placeNodeRandomly(eng::Node* node) {
    if (!node) return;
    node->setScale(0);
    node->setPosition(static_cast<float>(10 + lrand48() % 40), static_cast<float>(10 + lrand48() % 50));
}

void BubbleBoardLayer::showBalloonStrings() {
    if (balloonStringsShown_) return;
    balloonStringsShown_ = true;
    for (auto& row : grid_) {
        for (Bubble* bubble : row) {
            if (!bubble || bubble->getOverlayType() != kOverlayLantern) continue;
            bubble->setLocalZOrder(1);
            if (eng::Node* light = bubble->getChildByTag(kLanternLightTag)) light->setVisible(true);
        }
    }
}

void BubbleBoardLayer::spawnCachedEffect(const eng::ValueMap& dictionary, eng::Node* node) {
    if (node) addEffect(dictionary, node->getPosition(), kEffectZ);
}

// --- handlers that other sequences end with -------------------------------------------------------------

void BubbleBoardLayer::playBoardPointEffect(int which) {
    addEffect(cachedDefinition(kBoardPointFiles[clampIndex(which, kBoardPointFiles)]), boardEffectPoint_,
              105);
}

void BubbleBoardLayer::playRibbonLeftEffect() {
    playSoundEffect("yk_htm_frenchman");
    addEffect(getRibbonParticleDef(), eng::Vec2(-31.65f, 565), kEffectZ);
}

void BubbleBoardLayer::playNodeEffects(eng::Node* node, bool pair) {
    if (!node) return;
    const eng::Vec2 at = centreOfNode(node);
    if (!pair) {
        addEffect(cachedDefinition("by/tlf_wro_harvard.plist"), at, 149);
        return;
    }
    addEffect(cachedDefinition("by/tlf_hot_grade.plist"), at, 149);
    addEffect(cachedDefinition("by/tlf_rob_entity.plist"), at, 149);
}

void BubbleBoardLayer::playShotTrailAtCell(CellRecord cell) {
    const eng::Vec2 at = cellToPosition(cell.row, cell.column);
    for (int i = 0; i < 5; ++i) addEffect(getShotTrailPlist(i), at, 2);
}

void BubbleBoardLayer::backToIdle(eng::SkeletonAnimation* skeleton) {
    if (skeleton) skeleton->setAnimation(0, "idle", true);
}

void BubbleBoardLayer::removeEffectNode(eng::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void BubbleBoardLayer::hideCellBubble(CellRecord cell) {
    Bubble* bubble = bubbleAt(cell.row, cell.column);
    if (!bubble) return;
    bubble->setVisible(false);
    grid_[cell.row][cell.column] = nullptr;
}

}  // namespace qb
