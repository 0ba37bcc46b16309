#include "core/java_bridge.h"

#include "core/current_level.h"
#include "eng/platform/host_bridge.h"

namespace qb {

void sendMessageToJava(int code) {
    // No interstitial adverts in the first levels.
    if (code == kMessageInterstitial && currentLevel() < 10) return;
    eng::platform::sendMessage(code);
}

int getValueFromJava(int id) { return eng::platform::getValue(id); }

std::string getTextFromJava(int id) { return eng::platform::getText(id); }

void sendAnalyticsEvent(const std::string& name, const std::string& params) {
    try {
        eng::platform::logEvent(name, params);
    } catch (...) {
        // Analytics must never stop the game.
    }
}

}  // namespace qb
