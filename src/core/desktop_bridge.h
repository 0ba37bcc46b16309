#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "eng/platform/host_bridge.h"

namespace qb {

// The host side of the bridge on the desktop. Values: 1 = screen kind (1 tall, else 0),
// 3 = language (the --lang flag, else the locale's, else -1). Analytics events go to a JSON-lines
// file when one is given. Sandboxes stand in for the phone's adverts and store: a rewarded video
// (message 8) is reported watched about a second later; a purchase (message 50 + id) is reported
// bought for that id about a second later, and the coin packs' prices are reported as the store's
// price texts (text 100 + pack).
class DesktopBridge : public eng::platform::HostBridge {
  public:
    struct Config {
        bool tall = false;
        int language = -1;  // -1: from the locale
        bool sandboxAds = false;
        bool sandboxStore = false;
        std::string analyticsPath;  // empty: events are dropped
    };

    static constexpr int kValueScreenKind = 1;
    static constexpr int kValueLanguage = 3;
    static constexpr int kMessageRewardedVideo = 8;
    static constexpr int kMessagePurchaseBase = 50;
    static constexpr double kSandboxDelay = 1.0;

    explicit DesktopBridge(const Config& config);

    void logEvent(const std::string& name, const std::string& params) override;
    void sendMessage(int code) override;
    int getValue(int id) override;
    std::string getText(int id) override;

    // Delivers the sandbox answers due by `now` (game seconds) through the native entry points.
    void update(double now);

    // The game's language index for a locale such as "fr_FR.UTF-8"; -1 when none matches.
    static int languageFromLocale(const std::string& locale);
    // The locale of the environment (LC_ALL, LC_MESSAGES, LANG), "" when unset.
    static std::string environmentLocale();

  private:
    struct Pending {
        double due;
        int storeId;  // -1: a watched video
    };
    Config config_;
    int language_ = -1;
    std::ofstream analytics_;
    bool analyticsFailed_ = false;
    double now_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace qb
