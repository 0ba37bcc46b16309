#pragma once

#include "eng/scene/node.h"

namespace eng {
class Label;
}  // namespace eng

namespace qb {

// The piggy bank's icon on the home screen: the piggy with its countdown and a last-day tag; it
// shows while the piggy saves and is not broken, and a tap opens the piggy's popup.
class PiggyBankIcon : public eng::Node {
  public:
    static constexpr const char* kName = "PiggyBankIcon";
    static constexpr int kLayerPiggyBank = 6;
    static PiggyBankIcon* create();
    bool init() override;
    void attachTo(eng::Node* place, eng::Node* home);
    void refresh();
    eng::Node* getLastDayTag() const { return lastDay_; }

  protected:
    friend class eng::Factory;
    PiggyBankIcon() = default;

  private:
    eng::Node* place_ = nullptr;
    eng::Node* lastDay_ = nullptr;
    eng::Label* countdown_ = nullptr;
};

}  // namespace qb
