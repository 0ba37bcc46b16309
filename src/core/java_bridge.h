#pragma once

#include <string>

namespace qb {

// The game's link to the app's host part (the desktop host, or a recording bridge in tests).

// Message codes.
inline constexpr int kMessageInterstitial = 3;  // dropped while the current level is below 10
inline constexpr int kMessageRewardedVideo = 8;
inline constexpr int kMessageRatePage = 30;
// Value ids.
inline constexpr int kValueScreenKind = 1;      // 1 = tall screen
inline constexpr int kValueDeviceLanguage = 3;  // 0..29

// Sends a message code; returns at once (the host acts on its own).
void sendMessageToJava(int code);
// The host's value for the id; -1 when it has none.
int getValueFromJava(int id);
// Text ids: 100 + n is the store's localised price of coin pack n (1..6).
inline constexpr int kTextCoinPackPriceBase = 100;
// The host's text for the id; empty when it has none.
std::string getTextFromJava(int id);
// Hands an analytics event with its parameter string to the host's logger; failures are swallowed.
void sendAnalyticsEvent(const std::string& name, const std::string& params);

}  // namespace qb
