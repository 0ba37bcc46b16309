/*
 * Parses the JSON text of a skeleton into a SkeletonData and shares the result through a cache
 * keyed by full path. load resolves the path, looks in the cache and otherwise passes the file's
 * text to parse, which runs a SkeletonReader over bones, slots, parts and animations in that
 * order, since later sections name things from earlier ones and are turned into indices at once.
 * An unknown bone or slot name fails the whole file, while a missing number takes a default. The
 * first failure leaves its reason in the shared error string and the half-built data is dropped,
 * so callers get a complete skeleton or nullptr.
 */
#include "eng/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "eng/base/checked.h"
#include "eng/io/file_utils.h"
#include "eng/skeleton/skeleton_shapes.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Built on first use. The map holds shared pointers and no entry is removed here, so a parsed
// skeleton outlives the nodes that use it.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& dataCache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// The key, not the text, decides whether a message is printed: a second, different message under
// the same key is dropped.
void warnOnce(const std::string& key, const std::string& message) {
    static std::unordered_set<std::string> warned;
    if (warned.insert(key).second) std::fprintf(stderr, "[skeleton] %s\n", message.c_str());
}

// Longer than any animation; keeps times finite and far from float overflow.
constexpr float kMaxSeconds = 86400.0f;
// Limit in both directions for readNumber when the caller gives no range of its own, as for
// positions and scales.
constexpr float kMaxMeasure = 4096.0f;

// A finite number in [0, hi], or `fallback` when the field is absent, not a number or negative.
float readNonNegative(const Json& j, const char* key, float fallback, float hi = kMaxSeconds) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) && v >= 0 ? checkedFloat(v, 0.0f, hi, fallback) : fallback;
}

float readNumber(const Json& j, const char* key, float fallback, float lo = -kMaxMeasure,
                 float hi = kMaxMeasure) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    return checkedFloat(it->get<double>(), lo, hi, fallback);
}

// For the elements of a [width, height] array, which have no key to look up; the object form goes
// through readNonNegative with the same upper limit.
float readSize(const Json& j, float fallback) {
    if (!j.is_number()) return fallback;
    return checkedFloat(j.get<double>(), 0.0f, kMaxReadSize, fallback);
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Without a "curve" the key keeps the value it came with, LINEAR for a new SkeletonKey. A value
// that is not a string fails just like an unknown name. The error is a sentence fragment that
// timeline completes with the bone and animation.
bool readCurve(const Json& key, SkeletonCurve& out, std::string& error) {
    auto it = key.find("curve");
    if (it == key.end()) return true;
    static const std::pair<const char*, SkeletonCurve> kCurves[] = {
        {"linear", SkeletonCurve::LINEAR},   {"ease", SkeletonCurve::EASE},
        {"ease-in", SkeletonCurve::EASE_IN}, {"ease-out", SkeletonCurve::EASE_OUT},
        {"step", SkeletonCurve::STEP},
    };
    if (it->is_string()) {
        for (const auto& [name, curve] : kCurves) {
            if (*it == name) {
                out = curve;
                return true;
            }
        }
    }
    error = "has an unknown \"curve\" (linear, ease, ease-in, ease-out or step)";
    return false;
}

}  // namespace

// Reads the parts of a ".skel" that need the whole file at hand (names of bones and slots).
struct SkeletonReader {
    // Both refer to objects owned by parse, so a reader must not outlive that call.
    SkeletonData& data;
    std::string& error;

    // Returns false so that callers can write "return fail(...)". Passing a message built from
    // `error` itself works, because the joined string is a temporary finished before the
    // assignment.
    bool fail(const std::string& message) {
        error = message;
        return false;
    }

    // Guarantees at least one bone on success: a file without "bones" gets a single root, and an
    // empty list is refused. Parts that name no bone rely on this, since they stay on bone 0.
    bool bones(const Json& root) {
        auto it = root.find("bones");
        if (it == root.end()) {
            SkeletonBone root;
            root.name = "root";
            data.bones_.push_back(std::move(root));
            return true;
        }
        if (!it->is_array() || it->empty()) return fail("\"bones\" is not a list of bones");
        for (const Json& b : *it) {
            const size_t index = data.bones_.size();
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
                return fail("bone " + std::to_string(index) + " has no name");
            SkeletonBone bone;
            bone.name = b["name"].get<std::string>();
            // The bone is not in the list yet, so this finds earlier bones and not itself.
            if (data.findBone(bone.name) >= 0) return fail("bone " + inQuotes(bone.name) + " appears twice");
            if (auto p = b.find("parent"); p != b.end()) {
                // Looking up the parent among the bones read so far forces parents before
                // children: a parent's index is always lower than its child's, and neither a cycle
                // nor a bone that is its own parent can get through. A parent that is not a string
                // becomes -1 and fails too.
                bone.parent = p->is_string() ? data.findBone(p->get<std::string>()) : -1;
                if (bone.parent < 0)
                    return fail("bone " + inQuotes(bone.name) + ": parent " +
                                (p->is_string() ? inQuotes(p->get<std::string>()) : "?") +
                                " is not a bone listed before it");
            }
            bone.x = readNumber(b, "x", 0);
            bone.y = readNumber(b, "y", 0);
            bone.rotation = readNumber(b, "rotation", 0, -36000, 36000);
            // "scale" is the default for both axes and the single-axis fields win over it:
            // {"scale": 2, "scaleX": 3} gives 3 and 2.
            bone.scaleX = readNumber(b, "scaleX", readNumber(b, "scale", 1));
            bone.scaleY = readNumber(b, "scaleY", readNumber(b, "scale", 1));
            Color4B c;
            if (!skeleton_shapes::readColor(b, "color", Color4B::WHITE, c, error))
                return fail("bone " + inQuotes(bone.name) + ": " + error);
            bone.color = Color4F(c);
            // The colour's own alpha and "opacity" multiply: an alpha of 0.5 with an opacity of
            // 0.5 leaves 0.25.
            bone.color.a *= readNumber(b, "opacity", 1, 0, 1);
            data.bones_.push_back(std::move(bone));
        }
        return true;
    }

    // Slots are optional, but a listed one needs a unique name, because parts and the game address
    // it by name.
    bool slots(const Json& root) {
        auto it = root.find("slots");
        if (it == root.end()) return true;
        if (!it->is_array()) return fail("\"slots\" is not a list");
        for (const Json& s : *it) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                return fail("slot " + std::to_string(data.slots_.size()) + " has no name");
            SkeletonSlot slot{s["name"].get<std::string>(), Color4B::WHITE};
            if (data.findSlot(slot.name) >= 0) return fail("slot " + inQuotes(slot.name) + " appears twice");
            if (!skeleton_shapes::readColor(s, "color", Color4B::WHITE, slot.color, error))
                return fail("slot " + inQuotes(slot.name) + ": " + error);
            data.slots_.push_back(std::move(slot));
        }
        return true;
    }

    // All parts share one vertex array, each owning a run of it. Bones and slots must have been
    // read before, as names are resolved to indices here.
    bool parts(const Json& root) {
        auto it = root.find("parts");
        if (it == root.end()) return true;
        if (!it->is_array()) return fail("\"parts\" is not a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& p = (*it)[i];
            const std::string which = "part " + std::to_string(i) +
                                      (p.is_object() && p.contains("shape") && p["shape"].is_string()
                                           ? " (" + p["shape"].get<std::string>() + ")"
                                           : "");
            if (!p.is_object()) return fail(which + " is not an object");
            SkeletonPart part;
            if (auto b = p.find("bone"); b != p.end()) {
                // A "bone" that is present but not a string becomes -1 and fails, rather than
                // falling back to bone 0 as an absent one does.
                part.bone = b->is_string() ? data.findBone(b->get<std::string>()) : -1;
                if (part.bone < 0)
                    return fail(which + ": bone " + (b->is_string() ? inQuotes(b->get<std::string>()) : "?") +
                                " does not exist");
            }
            if (auto s = p.find("slot"); s != p.end()) {
                part.slot = s->is_string() ? data.findSlot(s->get<std::string>()) : -1;
                if (part.slot < 0)
                    return fail(which + ": slot " + (s->is_string() ? inQuotes(s->get<std::string>()) : "?") +
                                " does not exist");
            }
            part.z = readNumber(p, "z", 0);
            // Taken before the shape is built, so that the growth of the array gives the count:
            // with 30 vertices already there and 6 added, the part gets first 30 and count 6.
            part.first = static_cast<uint32_t>(data.vertices_.size());
            if (!skeleton_shapes::buildShape(p, part.slot >= 0, data.vertices_, error))
                return fail(which + " " + error);
            part.count = static_cast<uint32_t>(data.vertices_.size()) - part.first;
            data.parts_.push_back(part);
        }
        // Puts the parts in drawing order. Only the parts move; the vertices stay put, so first
        // and count remain valid. The sort must be stable to keep the listed order for equal z:
        // parts with z 0, 1, 0 are drawn as 0, 2, 1.
        std::stable_sort(data.parts_.begin(), data.parts_.end(),
                         [](const SkeletonPart& a, const SkeletonPart& b) { return a.z < b.z; });
        return true;
    }

    // Reads the keys of one property of one bone and appends them to `out` as a timeline. Keys may
    // be listed in any order, but there must be at least one, which SkeletonTimeline promises its
    // users.
    bool timeline(const std::string& where, int bone, SkeletonTimeline::Kind kind, const Json& keys,
                  SkeletonAnimationData& out) {
        if (!keys.is_array() || keys.empty()) return fail(where + " is not a list of keys");
        SkeletonTimeline line;
        line.bone = bone;
        line.kind = kind;
        const SkeletonBone& setup = data.bones_[static_cast<size_t>(bone)];
        for (const Json& k : keys) {
            if (!k.is_object()) return fail(where + " has a key that is not an object");
            SkeletonKey key;
            key.time = readNonNegative(k, "time", 0);
            if (!readCurve(k, key.curve, error)) return fail(where + ": a key " + error);
            switch (kind) {
                case SkeletonTimeline::TRANSLATE:
                    key.value[0] = readNumber(k, "x", 0);
                    key.value[1] = readNumber(k, "y", 0);
                    break;
                case SkeletonTimeline::ROTATE:
                    key.value[0] = readNumber(k, "angle", 0, -36000, 36000);
                    break;
                // As for bones, "scale" fills whichever axis is not given; a key with none of the
                // three means 1, not 0.
                case SkeletonTimeline::SCALE: {
                    const float both = readNumber(k, "scale", 1);
                    key.value[0] = readNumber(k, "x", both);
                    key.value[1] = readNumber(k, "y", both);
                    break;
                }
                // The alpha read with the colour is not kept: a bone's opacity has its own kind of
                // timeline.
                case SkeletonTimeline::COLOR: {
                    Color4B c;
                    if (!skeleton_shapes::readColor(k, "color", Color4B::WHITE, c, error))
                        return fail(where + ": " + error);
                    key.value[0] = c.r / 255.0f;
                    key.value[1] = c.g / 255.0f;
                    key.value[2] = c.b / 255.0f;
                    break;
                }
                case SkeletonTimeline::OPACITY:
                    // A key without "value" means the bone's set-up opacity, so on a bone set up
                    // at 0.4 it reads as 0.4 rather than 1.
                    key.value[0] = readNumber(k, "value", setup.color.a, 0, 1);
                    break;
            }
            line.keys.push_back(key);
        }
        // Stable, so two keys at the same time keep the order of the file.
        std::stable_sort(line.keys.begin(), line.keys.end(),
                         [](const SkeletonKey& a, const SkeletonKey& b) { return a.time < b.time; });
        out.timelines.push_back(std::move(line));
        return true;
    }

    // Events are treated leniently and timelines strictly: an event without a name or past the end
    // is skipped, while an unknown bone or timeline fails the file.
    bool animation(const std::string& name, const Json& j, SkeletonAnimationData& out) {
        if (!j.is_object()) return fail("animation " + inQuotes(name) + " is not an object");
        out.name = name;
        // Has to be read before the events, which are checked against it.
        out.duration = readNonNegative(j, "duration", 0);
        auto events = j.find("events");
        if (events != j.end() && events->is_array()) {
            for (const Json& e : *events) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
                // With a duration of 1, an event at 1.0 is kept and one at 1.5 is reported and
                // dropped; the small margin in the check absorbs rounding.
                SkeletonEvent ev{e["name"].get<std::string>(), readNonNegative(e, "time", 0)};
                // An event past the end could never fire; say so rather than move it.
                if (ev.time > out.duration + 1e-6f) {
                    std::fprintf(stderr,
                                 "[skeleton] event \"%s\" at %.3f s lies past the end of \"%s\" (%.3f s)\n",
                                 ev.name.c_str(), ev.time, name.c_str(), out.duration);
                    continue;
                }
                out.events.push_back(std::move(ev));
            }
            // Events sharing a time stay in the order of the file.
            std::stable_sort(out.events.begin(), out.events.end(),
                             [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
        }
        auto bones = j.find("bones");
        // An animation may move no bones at all and still be useful for its duration and events.
        if (bones == j.end()) return true;
        if (!bones->is_object()) return fail("animation " + inQuotes(name) + ": \"bones\" is not an object");
        static const std::pair<const char*, SkeletonTimeline::Kind> kKinds[] = {
            {"translate", SkeletonTimeline::TRANSLATE}, {"rotate", SkeletonTimeline::ROTATE},
            {"scale", SkeletonTimeline::SCALE},         {"color", SkeletonTimeline::COLOR},
            {"opacity", SkeletonTimeline::OPACITY},
        };
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            const int bone = data.findBone(b.key());
            if (bone < 0)
                return fail("animation " + inQuotes(name) + ": bone " + inQuotes(b.key()) +
                            " does not exist");
            if (!b.value().is_object())
                return fail("animation " + inQuotes(name) + ", bone " + inQuotes(b.key()) +
                            " is not an object");
            for (auto t = b.value().begin(); t != b.value().end(); ++t) {
                const std::string where =
                    "animation " + inQuotes(name) + ", bone " + inQuotes(b.key()) + ", " + t.key();
                // Stays false when no entry of the table matches, so a misspelt timeline name is
                // reported instead of being silently ignored.
                bool known = false;
                for (const auto& [kindName, kind] : kKinds) {
                    if (t.key() != kindName) continue;
                    known = true;
                    if (!timeline(where, bone, kind, t.value(), out)) return false;
                }
                if (!known)
                    return fail(where + " is not a timeline (translate, rotate, scale, color, opacity)");
            }
        }
        return true;
    }

    // The one section a file cannot do without, although an empty list or object is accepted.
    bool animations(const Json& root) {
        auto anims = root.find("animations");
        if (anims == root.end()) return fail("no \"animations\"");
        // Returns false only for an animation that fails to read. An empty or repeated name is
        // skipped with true, so the rest of the file is still read.
        auto add = [&](const std::string& name, const Json& j) {
            if (name.empty()) return true;
            // Reached by the array form only, since the keys of a parsed JSON object are unique.
            if (data.findAnimation(name)) {
                std::fprintf(stderr, "[skeleton] animation \"%s\" appears twice; the first one is kept\n",
                             name.c_str());
                return true;
            }
            // Filled aside and moved in once complete, so no half-read animation ends up in the
            // list.
            SkeletonAnimationData a;
            if (!animation(name, j, a)) return false;
            data.animations_.push_back(std::move(a));
            return true;
        };
        if (anims->is_array()) {
            for (const Json& a : *anims) {
                if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
                    return fail("an animation has no name");
                if (!add(a["name"].get<std::string>(), a)) return false;
            }
            return true;
        }
        // nlohmann::json keeps object keys sorted, so this form stores the animations in
        // alphabetical order, while the array form keeps the order of the file.
        if (anims->is_object()) {
            // Also accepted: {"animations": {"idle": {"duration": 1}}}
            for (auto it = anims->begin(); it != anims->end(); ++it) {
                if (!add(it.key(), it.value())) return false;
            }
            return true;
        }
        return fail("\"animations\" is neither a list nor an object");
    }
};

// `error` may be null; it is written on failure only.
std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text, std::string* error) {
    std::string message;
    auto failed = [&]() -> std::shared_ptr<const SkeletonData> {
        if (error) *error = message;
        return nullptr;
    };
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check turns into an ordinary failure.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        message = "not a JSON object";
        return failed();
    }
    auto data = std::make_shared<SkeletonData>();

    // Accepts [width, height] or {"width": ..., "height": ...}. Any other form is ignored and the
    // default of 100 x 100 stays.
    if (auto size = root.find("size"); size != root.end()) {
        if (size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
            data->size_ = {readSize((*size)[0], data->size_.width), readSize((*size)[1], data->size_.height)};
        } else if (size->is_object()) {
            data->size_ = {readNonNegative(*size, "width", data->size_.width, kMaxReadSize),
                           readNonNegative(*size, "height", data->size_.height, kMaxReadSize)};
        }
    }
    SkeletonReader reader{*data, message};
    // The order matters and the first false stops the chain: parts need bones and slots, and
    // animations need bones. What was read until then goes away with `data`.
    if (!reader.bones(root) || !reader.slots(root) || !reader.parts(root) || !reader.animations(root))
        return failed();
    return data;
}

// Every caller naming the same file gets the same object, which is const because all of them share
// it.
std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& skelFile) {
    FileUtils* fu = FileUtils::getInstance();
    // A skeleton once found is taken from the cache by its remembered path, without asking the disk
    // again: effects make the same few skeletons over and over, at a blast's moment.
    std::string full = fu->rememberedPathForFilename(skelFile);
    if (full.empty()) {
        warnOnce(skelFile, "skeleton file \"" + skelFile + "\" not found");
        return nullptr;
    }
    auto& cache = dataCache();
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    std::string error;
    auto data = parse(fu->getStringFromFile(full), &error);
    if (!data) {
        // A failure is not cached, so the next load of this file reads and parses it again; only
        // the message is limited to one.
        warnOnce(full, "skeleton file \"" + skelFile + "\" is unreadable: " + error);
        return nullptr;
    }
    // Not a failure: the skeleton is cached and returned, and its animations and events can still
    // be used.
    if (data->getParts().empty())
        warnOnce(full, "skeleton file \"" + skelFile + "\" has no parts; it draws nothing");
    cache[full] = data;
    return data;
}

// The pointer goes into animations_ and lives as long as this SkeletonData, so a holder must keep
// the data alive too.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// The match is exact and case-sensitive. The reader also calls this while the list is still
// growing, to spot duplicates and to demand that parents come first.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The index is the slot's position in the file; -1 also serves as "no slot" in SkeletonPart.
int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng
