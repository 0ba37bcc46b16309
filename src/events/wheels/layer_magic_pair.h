#pragma once

#include <array>

#include "eng/scene/scene.h"
#include "events/wheels/ticket_run_event.h"

namespace eng {
class Label;
namespace ui {
class Button;
}
}  // namespace eng

namespace qb {

// The magic pair event: a two-day window in which won levels bring tickets that buy the levels of
// its card game one after another. The statics are its stored rules (a run started by the calendar
// goes back to level 1 and keeps the tickets held); the layer is its map of eight levels and four
// chests, from which a level is paid and played.
class LayerMagicPair : public eng::Layer, public TicketRunEvent<LayerMagicPair> {
  public:
    static constexpr const char* kName = "LayerMagicPair";
    static constexpr const char* kEndTimeKey = "magicpair_run_endtime";
    static constexpr const char* kTicketKey = "magicpair_run_ticket";
    static constexpr const char* kLevelKey = "magicpair_level";
    static constexpr const char* kFinishKey = "magicpair_level_finish";
    static constexpr const char* kShowTimeKey = "magicpair_run_showtime";
    static constexpr const char* kBoosterKey = "magic_booster_count";
    static constexpr int kDefaultTickets = 30;
    static constexpr int kDefaultBoosters = 2;
    static constexpr int kAutoShowGap = 900;

    static void reset() {
        setStoredInt(kLevelKey, 1);
        setLevelFinished(false);
    }

    static LayerMagicPair* create();
    bool init() override;
    void refresh();
    void tick();
    void onButton(int tag);

  protected:
    friend class eng::Factory;
    LayerMagicPair() = default;

  private:
    void buildPath();
    void playLevelComplete();
    void close();

    std::array<eng::Node*, kLevels> levels_{};
    std::array<eng::Node*, 4> chests_{};
    eng::Label* tickets_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Label* notEnough_ = nullptr;
    eng::Label* countdown_ = nullptr;
    eng::ui::Button* play_ = nullptr;
    eng::ui::Button* close_ = nullptr;
    bool leaving_ = false;
};

}  // namespace qb
