#pragma once

#include <string>

#include "eng/scene/scene.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace qb {

// The treasure express panel of the level-won screen: creating it credits the tickets the level's
// counter collected; its bar shows the tickets towards the next spin before and after them, running
// to the end and starting again when a spin was gained.
class LayerTreasureExpressWinProgress : public eng::Layer {
  public:
    static constexpr float kBarWidth = 222;
    static constexpr float kStartAfter = 0.7833f;
    static constexpr int kCountSteps = 20;

    enum class Path { Still, Rise, Wrap };
    // How the bar goes from `before` to `after` tickets: it wraps exactly when the tickets pay for
    // more spins, rises when only the remainder grew, and stands still otherwise.
    static Path pathFor(int before, int after);

    static LayerTreasureExpressWinProgress* create();
    bool init() override;

    Path path() const { return path_; }
    float barPercent() const { return shown_; }
    std::string progressText() const;
    bool badgeShown() const;
    std::string badgeText() const;

  protected:
    friend class eng::Factory;
    LayerTreasureExpressWinProgress() = default;

  private:
    void showBar(float percent);
    void showTickets(int tickets);
    void showCount(int remainder);

    Path path_ = Path::Still;
    eng::Sprite* fill_ = nullptr;
    eng::Node* slider_ = nullptr;
    eng::Label* text_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Label* badgeText_ = nullptr;
    float shown_ = 0;
};

}  // namespace qb
