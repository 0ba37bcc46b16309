#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

// How a sound is made. Each effect kind has its own recipe; Music is the looped home piece.
enum class SoundKind {
    Click,
    Tick,
    Knock,
    Pop,
    Thud,
    Bounce,
    Plink,
    Chime,
    Sparkle,
    Coin,
    Reward,
    Jingle,
    Fanfare,
    Fail,
    Alert,
    Open,
    Close,
    Whoosh,
    Swish,
    Spin,
    Rattle,
    Blast,
    Sweep,
    Zap,
    Shatter,
    Magic,
    Flyby,
    Music,
};

// The kind spelled as in the sound list ("click", "music", ...), and back; nullopt for an unknown word.
std::string_view kindName(SoundKind kind);
std::optional<SoundKind> kindFromName(std::string_view word);
// Every kind, in declaration order.
const std::vector<SoundKind>& allKinds();

struct SoundEntry {
    std::string name;  // the file name without extension, as the game asks for it
    SoundKind kind = SoundKind::Click;
    int semitones = 0;  // transposition; from the list, or picked from the name
    int line = 0;       // 1-based line in the list, for messages
};

// "NAME.ogg", or "NAME.mp3" for the music.
std::string outputFileName(const SoundEntry& entry);

struct SoundList {
    std::vector<SoundEntry> entries;
    std::vector<std::string> errors;  // "LINE: what"; the list is only usable when this is empty
};

// Parses the sound list: one "NAME KIND [SHIFT]" a line, '#' to the end of a line is a comment.
// Names become file names, so only letters, digits and '_' are accepted; a name may appear once and the
// list may hold one music entry at most.
SoundList parseSoundList(std::string_view text);

}  // namespace soundgen
