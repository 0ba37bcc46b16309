#include "level/layer_bubble_guide.h"

#include "board/level_config.h"
#include "core/sound.h"
#include "level/stand_in_popup.h"

namespace qb {

namespace {
constexpr int kHintLevels[] = {1, 2, 4, 8, 11};
constexpr const char* kHints[] = {
    "Aim with your finger and let go to shoot.\nThree of a colour pop.",
    "Free the trapped mascots to win.",
    "Tap the bubble below to swap it.",
    "Bubbles with nothing to hang on drop.",
    "Pop the special bubbles for a big blast.",
};
}  // namespace

LayerBubbleGuide* LayerBubbleGuide::create() { return eng::createAndInit<LayerBubbleGuide>(); }

int LayerBubbleGuide::hintIndexOf(int level) {
    for (int i = 0; i < 5; ++i) {
        if (kHintLevels[i] == level) return i;
    }
    return -1;
}

int LayerBubbleGuide::getHintIndex() { return hintIndexOf(LevelConfig::level()); }

bool LayerBubbleGuide::init() {
    if (!eng::Layer::init()) return false;
    const int hint = getHintIndex();
    buildStandInPopup(this, hint >= 0 ? kHints[hint] : "", [this] { close(); },
                      {{"OK", [this] { close(); }}});
    return true;
}

void LayerBubbleGuide::close() {
    playSoundEffect(kSoundPopupClose);
    removeFromParent();
}

}  // namespace qb
