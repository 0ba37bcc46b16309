#pragma once

namespace qb {

// The names under which the timed events stand in the event registry.
namespace event_names {
inline constexpr const char* kTournament = "tournament";
inline constexpr const char* kMagicPair = "magic_pair";
inline constexpr const char* kShellTower = "shell_tower";
inline constexpr const char* kMonopoly = "monopoly";
inline constexpr const char* kJackpot = "jackpot";
inline constexpr const char* kDreamDash = "dream_dash";
inline constexpr const char* kTreasureWheel = "treasure_wheel";
inline constexpr const char* kWishWheel = "wish_wheel";
inline constexpr const char* kTreasureExpress = "treasure_express";
inline constexpr const char* kMiniCup = "mini_cup";
inline constexpr const char* kMerge = "merge";
inline constexpr const char* kPiggyBank = "piggy_bank";
inline constexpr const char* kFarmPass = "farm_pass";
inline constexpr const char* kMonthlyPass = "monthly_pass";
}  // namespace event_names

// Fills the event registry with every timed event, the merge game and the piggy bank, in the order
// of the level-won screen's panels. Running it again replaces each descriptor.
void registerTimedEvents();

}  // namespace qb
