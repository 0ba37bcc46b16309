#include "eng/render/art_rules.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "eng/io/file_utils.h"

namespace eng {
namespace {

ArtRules* gInstance = nullptr;

bool matchAt(const std::string& p, size_t pi, const std::string& s, size_t si,
             std::map<std::string, std::string>* caps) {
    while (pi < p.size()) {
        const char c = p[pi];
        if (c == '*') {
            for (size_t k = s.size() + 1; k-- > si;) {
                if (matchAt(p, pi + 1, s, k, caps)) return true;
            }
            return false;
        }
        if (c == '{') {
            const size_t close = p.find('}', pi);
            if (close == std::string::npos) return false;
            const std::string key = p.substr(pi + 1, close - pi - 1);
            size_t end = si;
            while (end < s.size() && std::isalnum(static_cast<unsigned char>(s[end]))) ++end;
            // Try the longest capture first, then shorter ones, so "{a}{b}"-like patterns still work.
            for (size_t k = end; k > si; --k) {
                if (matchAt(p, close + 1, s, k, caps)) {
                    if (caps) (*caps)[key] = s.substr(si, k - si);
                    return true;
                }
            }
            return false;
        }
        if (si >= s.size() || (c != '?' && c != s[si])) return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

std::string substitute(const std::string& value, const std::map<std::string, std::string>& caps) {
    if (value.find('{') == std::string::npos) return value;
    std::string out;
    for (size_t i = 0; i < value.size();) {
        const size_t close = value[i] == '{' ? value.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            auto it = caps.find(value.substr(i + 1, close - i - 1));
            if (it != caps.end()) {
                out += it->second;
                i = close + 1;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

std::string scalarText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v.get<double>());
        return buf;
    }
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return "";
}

}  // namespace

ArtRules* ArtRules::getInstance() {
    if (!gInstance) gInstance = new ArtRules();
    return gInstance;
}

bool ArtRules::match(const std::string& pattern, const std::string& name,
                     std::map<std::string, std::string>* captures) {
    std::map<std::string, std::string> caps;
    if (!matchAt(pattern, 0, name, 0, &caps)) return false;
    if (captures) *captures = std::move(caps);
    return true;
}

bool ArtRules::load(const std::string& jsonText, std::string* error) {
    loaded_ = true;
    loadedRoot_ = FileUtils::getInstance()->getResourceRoot();
    rules_.clear();
    exact_.clear();
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("rules") || !doc["rules"].is_array()) {
        if (error) *error = "art styles: expected an object with a \"rules\" array";
        return false;
    }
    int index = 0;
    for (const auto& r : doc["rules"]) {
        ++index;
        if (!r.is_object() || !r.contains("match") || !r["match"].is_string() || !r.contains("style") ||
            !r["style"].is_string()) {
            std::fprintf(stderr, "art styles: rule %d needs \"match\" and \"style\"; skipped\n", index);
            continue;
        }
        Rule rule;
        rule.pattern = r["match"].get<std::string>();
        rule.exact = rule.pattern.find_first_of("*?{") == std::string::npos;
        rule.recipe.style = r["style"].get<std::string>();
        if (!ProceduralArt::hasStyle(rule.recipe.style)) {
            std::fprintf(stderr, "art styles: rule %d (%s) has an unknown style \"%s\"\n", index,
                         rule.pattern.c_str(), rule.recipe.style.c_str());
        }
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (it.key() == "match" || it.key() == "style") continue;
            rule.recipe.params[it.key()] = scalarText(it.value());
        }
        if (rule.exact) exact_.emplace(rule.pattern, rules_.size());
        rules_.push_back(std::move(rule));
    }
    return true;
}

void ArtRules::loadFromResources() {
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    if (loaded_ && root == loadedRoot_) return;
    const std::string text = FileUtils::getInstance()->getDataFromFile("art_styles.json");
    std::string error;
    if (text.empty()) {
        std::fprintf(stderr,
                     "art styles: no art_styles.json in the resources; frames are drawn as neutral tiles\n");
        load("{\"rules\": []}");
    } else if (!load(text, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
}

ArtRecipe ArtRules::recipeFor(const std::string& frameName, const std::string& sheetStyle,
                              const std::map<std::string, std::string>& sheetParams) {
    loadFromResources();
    ArtRecipe out;
    std::map<std::string, std::string> caps;
    const Rule* found = nullptr;
    // An exact rule wins only if no earlier pattern claimed the name: rules are ordered.
    auto exact = exact_.find(frameName);
    const size_t limit = exact == exact_.end() ? rules_.size() : exact->second;
    for (size_t i = 0; i < limit && !found; ++i) {
        if (!rules_[i].exact && match(rules_[i].pattern, frameName, &caps)) found = &rules_[i];
    }
    if (!found && exact != exact_.end()) {
        found = &rules_[exact->second];
        caps.clear();
    }
    caps["name"] = frameName;
    if (found) {
        out.style = found->recipe.style;
        for (const auto& [k, v] : found->recipe.params) out.params[k] = substitute(v, caps);
    }
    if (!sheetStyle.empty() && sheetStyle != out.style) {
        out.style = sheetStyle;
        out.params.clear();
    }
    for (const auto& [k, v] : sheetParams) out.params[k] = v;
    if (out.style.empty()) {
        if (warned_.insert(frameName).second) {
            std::fprintf(stderr, "art styles: no drawing for frame \"%s\"; drawn as a neutral tile\n",
                         frameName.c_str());
        }
        out.style = "tile";
    }
    out.params.emplace("name", frameName);
    return out;
}

}  // namespace eng
