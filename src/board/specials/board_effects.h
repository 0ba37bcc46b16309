#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/board_part.h"
#include "eng/base/value.h"

namespace eng {
class ParticleSystem;
}  // namespace eng

namespace qb {

// The board's effects: particle definitions read once per board, the particles and sounds of a pop,
// and the small one-shot effects other parts end their sequences with.
class BoardEffects final : public BoardPart {
  public:
    void attach(BoardView& board) override;
    // The pop's particles follow the pop.
    void onPopped(Bubble* bubble, float delay) override;
    // The turn's quest counters start again with each shot.
    void onShot() override;
    // A popped bubble that counted for the quest, and a dropped one of the quest's colour: when every
    // counted pop of a turn came from its drop, the quest pop-up shows them.
    void countQuestPop() { ++questPops_; }
    void countQuestDrop() { ++questDrops_; }

    // --- definitions, each file read once per board ---
    eng::ValueMap getWinnerParticleDef();
    eng::ValueMap getRibbonParticleDef();
    eng::ValueMap getMaskParticleDef();
    eng::ValueMap getShotTrailPlist(int i);
    eng::ValueMap getJewelPlist();
    eng::ValueMap getSpecialPopPlists(int i);
    eng::ValueMap getCagePlist();
    eng::ValueMap getSpikePlist();
    eng::ValueMap getColourPopPlist(BubbleType kind);
    int getDefinitionFilesRead() const { return definitionFilesRead_; }

    // --- effects ---
    void showPopParticles(eng::Node* bubble, bool withColour);
    void showLeafCoverClear(eng::Node* bubble);
    void showJewelPop(eng::Node* bubble);
    void showSpikePop(eng::Node* bubble);
    void showQuestItemEffect();
    // A one-shot particle effect of a definition file (read once per board) at a board point.
    eng::ParticleSystem* showFileEffect(const char* file, eng::Vec2 at, int z);
    // The five trails of the flying ball together, as a burst at a board point.
    void showShotTrailBurst(eng::Vec2 at, int z);
    int getPopSoundsPlayed() const { return popSoundsPlayed_; }

  private:
    eng::ValueMap cachedDefinition(const char* file);
    eng::ParticleSystem* addEffect(const eng::ValueMap& dictionary, eng::Vec2 at, int z);

    std::vector<std::pair<std::string, eng::ValueMap>> definitionCache_;
    int definitionFilesRead_ = 0;
    int lastPopSoundTick_ = -1000;
    int popSoundsPlayed_ = 0;
    int questPops_ = 0;
    int questDrops_ = 0;
    eng::ValueMap winnerParticleDef_, ribbonParticleDef_, ribbonSecondParticleDef_, maskParticleDef_;
    bool winnerParticleLoaded_ = false, ribbonParticleLoaded_ = false, maskParticleLoaded_ = false;
};

}  // namespace qb
