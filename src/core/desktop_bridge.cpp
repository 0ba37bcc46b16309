/*
 * Answers the game's bridge calls on a desktop. The constructor settles the language and opens the
 * analytics file; the getters then reply from that and from the config. Sandbox requests are not
 * answered at once: sendMessage queues them with a due time, and update later reports them through
 * the native entry points. update has to be called regularly, because it also advances the clock
 * those due times are measured from.
 */
#include "core/desktop_bridge.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/java_bridge.h"

namespace qb {
namespace {

// The text tables' language columns, in order (index = language).
constexpr const char* kLanguageCodes[] = {
    "en", "fr",  "de", "es", "zh-Hans", "zh-Hant", "pt-BR", "ja", "th", "lo", "it", "km", "ru", "tr", "pl",
    "my", "yue", "nl", "bo", "id",      "vi",      "uk",    "sv", "cs", "ro", "el", "hu", "ms", "jv", "ko"};

// The position found is the language index itself ("de" gives 2), so reordering the table would
// change the meaning of every index.
int indexOf(const std::string& code) {
    for (int i = 0; i < static_cast<int>(std::size(kLanguageCodes)); ++i) {
        if (code == kLanguageCodes[i]) return i;
    }
    return -1;
}

}  // namespace

DesktopBridge::DesktopBridge(const Config& config) : config_(config) {
    // Any index from 0 up wins over the locale, and the result may still be -1 when the locale
    // matches no language.
    language_ = config.language >= 0 ? config.language : languageFromLocale(environmentLocale());
    if (!config.analyticsPath.empty()) {
        // Append mode keeps the events of earlier runs.
        analytics_.open(config.analyticsPath, std::ios::app);
        if (!analytics_) {
            std::fprintf(stderr, "quimbo: cannot write analytics to %s; events are dropped\n",
                         config.analyticsPath.c_str());
            analyticsFailed_ = true;
        }
    }
    // The sandbox always has a video ready.
    if (config.sandboxAds) eng::platform::nativeVideoStatus(1);
}

void DesktopBridge::logEvent(const std::string& name, const std::string& params) {
    if (!analytics_.is_open() || analyticsFailed_) return;
    // The game's strings are not guaranteed UTF-8; replace rather than throw on a bad byte.
    nlohmann::json line = {{"event", name}, {"params", params}};
    analytics_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed per event, so the lines written so far survive if the process ends abruptly.
    analytics_.flush();
}

void DesktopBridge::sendMessage(int code) {
    if (code == kMessageRewardedVideo && config_.sandboxAds) {
        // Due times count from the last update, not from the moment of the call. Store id 0 is
        // valid, which is why a video is marked with -1.
        pending_.push_back(Pending{now_ + kSandboxDelay, -1});
    } else if (code >= kMessagePurchaseBase && code <= kMessagePurchaseBase + eng::platform::kMaxStoreId &&
               config_.sandboxStore) {
        pending_.push_back(Pending{now_ + kSandboxDelay, code - kMessagePurchaseBase});
    }
}

int DesktopBridge::getValue(int id) {
    if (id == kValueScreenKind) return config_.tall ? 1 : 0;
    if (id == kValueLanguage) return language_;
    return -1;
}

std::string DesktopBridge::getText(int id) {
    // The sandbox store's prices, in the form a store reports them (currency code and amount).
    static const char* const kPrices[] = {"US$1.99",  "US$5.99",  "US$9.99",
                                          "US$19.99", "US$49.99", "US$99.99"};
    // Packs count from 1: the base plus 1 gives "US$1.99" and the base plus 6 "US$99.99". Other
    // ids, or no sandbox store, give an empty text.
    const int pack = id - kTextCoinPackPriceBase;
    if (config_.sandboxStore && pack >= 1 && pack <= 6) return kPrices[pack - 1];
    return {};
}

void DesktopBridge::update(double now) {
    now_ = now;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        if (it->storeId < 0) {
            eng::platform::nativeVideoWatched();
        } else {
            eng::platform::nativeItemBought(it->storeId);
        }
        // erase returns the following entry, so the iterator is stepped by hand only past entries
        // that are not due yet.
        it = pending_.erase(it);
    }
}

std::string DesktopBridge::environmentLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (v && *v) return v;
    }
    return "";
}

// Reads letters up to the first separator, then the letters after it: "pt_PT.UTF-8" gives "pt" and
// "PT", and ends at index 6, "pt-BR". A script name lands in the country part, so "zh-Hant" is
// matched as "HANT".
int DesktopBridge::languageFromLocale(const std::string& locale) {
    // "ll_CC.charset@modifier": language and country.
    std::string lang, country;
    size_t i = 0;
    // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i]))) {
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    }
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i]))) {
            country += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
        }
    }
    if (lang.empty() || lang == "c" || lang == "posix") return -1;
    if (lang == "zh") {
        if (country == "TW" || country == "MO" || country == "HANT") return indexOf("zh-Hant");
        if (country == "HK") return indexOf("yue");
        return indexOf("zh-Hans");
    }
    if (lang == "yue") return indexOf("yue");
    if (lang == "pt") return indexOf("pt-BR");
    if (lang == "in") return indexOf("id");  // the old code for Indonesian
    return indexOf(lang);
}

}  // namespace qb
