#include "eng/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "eng/base/checked.h"
#include "eng/io/file_utils.h"

namespace eng {

namespace {

using Json = nlohmann::json;

std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& dataCache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

void warnOnce(const std::string& key, const std::string& message) {
    static std::unordered_set<std::string> warned;
    if (warned.insert(key).second) std::fprintf(stderr, "[skeleton] %s\n", message.c_str());
}

// Longer than any animation; keeps times finite and far from float overflow.
constexpr float kMaxSeconds = 86400.0f;

// A finite number in [0, hi], or `fallback` when the field is absent, not a number or negative.
float readNonNegative(const Json& j, const char* key, float fallback, float hi = kMaxSeconds) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) && v >= 0 ? checkedFloat(v, 0.0f, hi, fallback) : fallback;
}

float readSize(const Json& j, float fallback) {
    if (!j.is_number()) return fallback;
    return checkedFloat(j.get<double>(), 0.0f, kMaxReadSize, fallback);
}

bool readAnimation(const std::string& name, const Json& j, SkeletonAnimationData& out, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "animation \"" + name + "\" is not an object";
        return false;
    }
    out.name = name;
    out.duration = readNonNegative(j, "duration", 0);
    auto events = j.find("events");
    if (events != j.end() && events->is_array()) {
        for (const Json& e : *events) {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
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
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    }
    return true;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text, std::string* error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();

    if (auto size = root.find("size"); size != root.end()) {
        if (size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
            data->size_ = {readSize((*size)[0], data->size_.width), readSize((*size)[1], data->size_.height)};
        } else if (size->is_object()) {
            data->size_ = {readNonNegative(*size, "width", data->size_.width, kMaxReadSize),
                           readNonNegative(*size, "height", data->size_.height, kMaxReadSize)};
        }
    }

    auto anims = root.find("animations");
    if (anims == root.end()) {
        if (error) *error = "no \"animations\"";
        return nullptr;
    }
    auto add = [&](const std::string& name, const Json& j) {
        if (name.empty()) return true;
        if (data->findAnimation(name)) {
            std::fprintf(stderr, "[skeleton] animation \"%s\" appears twice; the first one is kept\n",
                         name.c_str());
            return true;
        }
        SkeletonAnimationData a;
        if (!readAnimation(name, j, a, error)) return false;
        data->animations_.push_back(std::move(a));
        return true;
    };
    if (anims->is_array()) {
        for (const Json& a : *anims) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
                if (error) *error = "an animation has no name";
                return nullptr;
            }
            if (!add(a["name"].get<std::string>(), a)) return nullptr;
        }
    } else if (anims->is_object()) {
        // Also accepted: {"animations": {"idle": {"duration": 1}}}
        for (auto it = anims->begin(); it != anims->end(); ++it) {
            if (!add(it.key(), it.value())) return nullptr;
        }
    } else {
        if (error) *error = "\"animations\" is neither a list nor an object";
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& skelFile) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(skelFile);
    if (full.empty()) {
        warnOnce(skelFile, "skeleton file \"" + skelFile + "\" not found");
        return nullptr;
    }
    auto& cache = dataCache();
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    std::string error;
    auto data = parse(fu->getStringFromFile(full), &error);
    if (!data) {
        warnOnce(full, "skeleton file \"" + skelFile + "\" is unreadable: " + error);
        return nullptr;
    }
    cache[full] = data;
    return data;
}

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

}  // namespace eng
