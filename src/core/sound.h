#pragma once

#include <string>

namespace qb {

// Sound names the popups and buttons share.
inline constexpr const char* kSoundPopupOpen = "yk_wor_must";
inline constexpr const char* kSoundPopupClose = "yk_for_short";
inline constexpr const char* kSoundButton = "yk_cli_equivalent";
inline constexpr const char* kSoundCoinsFly = "yk_fol_pumpkin";
inline constexpr const char* kHomeMusicFile = "family/yk_soo_uri.mp3";

// Plays "family/<name>.ogg" once at volume 1 while sound is on and returns its audio id; -1 (and
// nothing plays) while sound is off.
int playSoundEffect(const std::string& name);

// A sound effect played again and again (every shot): its file name is composed once.
class SoundEffect {
  public:
    explicit SoundEffect(const std::string& name);
    // As playSoundEffect(name).
    int play() const;

  private:
    std::string file_;
};

// The player's switches: int "sound" and int "music", 0 = on (the default), 1 = off.
// LayerSetting::isSoundOn / isMusicOn / playHomeMusic / musicId are these.
bool isSoundOn();
bool isMusicOn();

// Starts the looped background music when music is on and it is not already playing (never
// started in this run, or its id stopped or unknown to the audio engine).
void playHomeMusic();
// Switching music off: writes "music" = 1 and stops the music; if it was never started in this run,
// every sound is stopped. The music id is kept, so the next playHomeMusic tests its state.
void switchMusicOff();
// Audio id of the background music, -1 until it is first started in this run.
int homeMusicId();
// Forgets the music id (a new run; tests).
void resetHomeMusicId();

}  // namespace qb
