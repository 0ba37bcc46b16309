#pragma once

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/layout/action_timeline.h"
#include "eng/scene/node.h"

namespace qb {

class BubbleBoardLayer;

// The board's floating score numbers: combo panels with their praise or combo-level word, bonus
// panels, and the "Combo1".."Combo4" sounds that climb with each combo.
class NodeScorePopup : public eng::Node {
  public:
    static constexpr int kLayoutEntry = 465;
    static constexpr int kComboPanelEntry = 467;
    static constexpr int kLabelEntry = 468;
    static constexpr int kNumberEntry = 469;
    static constexpr int kBonusPanelEntry = 470;
    static constexpr int kBonusText = 200;
    static constexpr int kPraiseText = 196;      // + random mod 4
    static constexpr int kComboLevelText = 187;  // + combo level 1..8
    static constexpr float kTallShift = 80;

    static NodeScorePopup* create();
    bool init() override;

    void setBoard(BubbleBoardLayer* board) { board_ = board; }
    BubbleBoardLayer* getBoard() const { return board_; }

    // Shows `points` rising from `position` (board coordinates) after `delay` seconds: a bonus panel,
    // or a combo panel whose word is a praise or the combo level (1..8); a milestone combo without
    // praise plays the board's overlay instead of a combo sound.
    void showScore(int points, float delay, eng::Vec2 position, bool bonus, bool praise, int comboLevel,
                   bool milestone);

    // "Combo1".."Combo4" for a counter of 1..4; nullptr (nothing plays) for any other value.
    static const char* comboSound(int counter);

    int getComboCounter() const { return comboCounter_; }
    eng::Node* getComboPanel() const { return comboPanel_; }
    eng::Node* getComboLabel() const { return comboLabel_; }
    eng::Node* getBonusPanel() const { return bonusPanel_; }
    eng::Node* getBonusLabel() const { return bonusLabel_; }
    eng::Node* getBonusNumber() const { return bonusNumber_; }

  private:
    void rise(eng::Node* panel, float delay, float scalePeak);
    // An empty sprite that waits `delay`, optionally pops, plays the sound of `counter` and goes.
    void scheduleComboSound(float delay, int counter, bool pop);

    eng::Node* root_ = nullptr;  // children of this node
    eng::RefPtr<eng::ActionTimeline> timeline_;
    eng::Node* comboPanel_ = nullptr;
    eng::Node* comboLabel_ = nullptr;
    eng::Node* comboNumber_ = nullptr;
    eng::Node* bonusPanel_ = nullptr;
    eng::Node* bonusLabel_ = nullptr;
    eng::Node* bonusNumber_ = nullptr;
    int comboCounter_ = 0;
    BubbleBoardLayer* board_ = nullptr;  // the board owns this node

  protected:
    NodeScorePopup() = default;
    friend class eng::Factory;
};

}  // namespace qb
