/*
 * Turns the text of a sound list into entries and error messages, and maps sound kinds to their
 * words and back through one table. Parsing takes a line at a time and checks its field count,
 * name, kind, shift, repetition and the single-music rule in that order. The first check that
 * fails records one message and drops the line, and parsing goes on, so one run reports the faults
 * of many lines.
 */
#include "soundgen/sound_list.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <set>
#include <utility>

namespace soundgen {

namespace {

// Both lookups and allKinds() read this table, so a new kind needs a row here and a larger size. A
// size raised without its row would leave a spare Click with an empty name. Rows follow the enum's
// order because allKinds() returns them as they stand.
constexpr std::array<std::pair<SoundKind, std::string_view>, 28> kKindNames{{
    {SoundKind::Click, "click"},     {SoundKind::Tick, "tick"},     {SoundKind::Knock, "knock"},
    {SoundKind::Pop, "pop"},         {SoundKind::Thud, "thud"},     {SoundKind::Bounce, "bounce"},
    {SoundKind::Plink, "plink"},     {SoundKind::Chime, "chime"},   {SoundKind::Sparkle, "sparkle"},
    {SoundKind::Coin, "coin"},       {SoundKind::Reward, "reward"}, {SoundKind::Jingle, "jingle"},
    {SoundKind::Fanfare, "fanfare"}, {SoundKind::Fail, "fail"},     {SoundKind::Alert, "alert"},
    {SoundKind::Open, "open"},       {SoundKind::Close, "close"},   {SoundKind::Whoosh, "whoosh"},
    {SoundKind::Swish, "swish"},     {SoundKind::Spin, "spin"},     {SoundKind::Rattle, "rattle"},
    {SoundKind::Blast, "blast"},     {SoundKind::Sweep, "sweep"},   {SoundKind::Zap, "zap"},
    {SoundKind::Shatter, "shatter"}, {SoundKind::Magic, "magic"},   {SoundKind::Flyby, "flyby"},
    {SoundKind::Music, "music"},
}};

// The messages in parseSoundList spell out both limits as text, so change them together.
constexpr int kMaxShift = 12;
constexpr std::size_t kMaxNameLength = 63;

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The views point into `s`, whose characters must outlive them. A run of blanks separates like a
// single one.
std::vector<std::string_view> splitFields(std::string_view s) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks leave `start` at the end of the line, and no empty field may come of
        // that.
        if (i > start) fields.push_back(s.substr(start, i - start));
    }
    return fields;
}

std::string quoted(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '"';
    q.append(s);
    q += '"';
    return q;
}

// A shift of -2..2 semitones taken from the name, so unshifted sounds of one kind still differ.
int shiftFromName(std::string_view name) {
    // 32-bit FNV-1a, with unsigned wrap-around. Another hash would re-pitch the sounds listed
    // without a shift.
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // The remainder 0..4 becomes signed before the subtraction, which would wrap if unsigned. "a"
    // hashes to 3826002220, remainder 0, so its shift is -2.
    return static_cast<int>(h % 5u) - 2;
}

}  // namespace

std::string_view kindName(SoundKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) return name;
    }
    // Reached only by a value that has no row in the table.
    return "?";
}

std::optional<SoundKind> kindFromName(std::string_view word) {
    for (const auto& [k, name] : kKindNames) {
        if (name == word) return k;
    }
    return std::nullopt;
}

const std::vector<SoundKind>& allKinds() {
    // Built on the first call and kept, so the returned reference stays good.
    static const std::vector<SoundKind> kinds = [] {
        std::vector<SoundKind> v;
        for (const auto& entry : kKindNames) v.push_back(entry.first);
        return v;
    }();
    return kinds;
}

std::string outputFileName(const SoundEntry& entry) {
    return entry.name + (entry.kind == SoundKind::Music ? ".mp3" : ".ogg");
}

SoundList parseSoundList(std::string_view text) {
    SoundList list;
    std::set<std::string, std::less<>> seen;
    bool haveMusic = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Without a final newline `end` is the text's size, so this steps past it and ends the
        // loop.
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so messages match the line an editor
        // shows.
        ++lineNo;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // A '\r' left on would stick to the last field and make "click" an unknown kind.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = splitFields(line);
        if (fields.empty()) continue;

        auto fail = [&](const std::string& what) {
            list.errors.push_back(std::to_string(lineNo) + ": " + what);
        };
        if (fields.size() < 2 || fields.size() > 3) {
            fail("expected NAME KIND [SHIFT], got " + std::to_string(fields.size()) + " fields");
            continue;
        }
        const std::string_view name = fields[0];
        bool nameOk = name.size() <= kMaxNameLength;
        for (char c : name) nameOk = nameOk && isNameChar(c);
        if (!nameOk) {
            fail(quoted(name) + " is not a sound name (letters, digits and '_', at most 63)");
            continue;
        }
        const std::optional<SoundKind> kind = kindFromName(fields[1]);
        if (!kind) {
            fail("unknown kind " + quoted(fields[1]) + " for " + std::string(name));
            continue;
        }
        // The shift from the name stands unless a third field replaces it below.
        SoundEntry entry{std::string(name), *kind, shiftFromName(name), lineNo};
        if (fields.size() == 3) {
            std::string_view s = fields[2];
            // std::from_chars takes '-' but not '+', so "+3" is parsed as "3".
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            int value = 0;
            const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            // The pointer test refuses trailing characters: "3.5" stops at the dot. A lone "+" is
            // empty by now, and a number too big for int sets `ec`.
            if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || value < -kMaxShift ||
                value > kMaxShift) {
                fail("shift " + quoted(fields[2]) + " of " + std::string(name) +
                     " is not a whole number of semitones in -12..12");
                continue;
            }
            entry.semitones = value;
        }
        // Names are recorded only here, so a line refused by an earlier check does not block a
        // later, correct one of the same name.
        if (!seen.insert(entry.name).second) {
            fail(entry.name + " is listed twice");
            continue;
        }
        if (entry.kind == SoundKind::Music) {
            if (haveMusic) {
                fail("only one music entry is allowed (" + entry.name + ")");
                continue;
            }
            haveMusic = true;
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

}  // namespace soundgen
