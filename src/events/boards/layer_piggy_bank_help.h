/*
 * Declares the help page, whose kName the piggy bank popup looks up among its siblings to avoid
 * opening a second one.
 */
#pragma once

#include "eng/scene/scene.h"

namespace qb {

// The rules of the piggy bank.
class LayerPiggyBankHelp : public eng::Layer {
  public:
    static constexpr const char* kName = "LayerPiggyBankHelp";
    static constexpr int kTagClose = 0;
    static LayerPiggyBankHelp* create();
    bool init() override;

  protected:
    friend class eng::Factory;
    LayerPiggyBankHelp() = default;

  private:
    bool closing_ = false;
};

}  // namespace qb
