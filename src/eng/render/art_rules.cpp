#include "eng/render/art_rules.h"

#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "eng/io/file_utils.h"

namespace eng {
namespace {

ArtRules* gInstance = nullptr;

// A pattern is read into tokens; runs of "*" are one token, since "**" matches what "*" does.
struct Token {
    enum Kind { LITERAL, ANY, STAR, CAPTURE, NEVER } kind;
    char c = 0;
    std::string key;
};

std::vector<Token> tokenize(const std::string& p) {
    std::vector<Token> out;
    for (size_t pi = 0; pi < p.size();) {
        const char c = p[pi];
        if (c == '*') {
            if (out.empty() || out.back().kind != Token::STAR) out.push_back({Token::STAR, 0, {}});
            ++pi;
        } else if (c == '{') {
            const size_t close = p.find('}', pi);
            // An unclosed brace can never be passed, so nothing matches.
            if (close == std::string::npos) return {{Token::NEVER, 0, {}}};
            out.push_back({Token::CAPTURE, 0, p.substr(pi + 1, close - pi - 1)});
            pi = close + 1;
        } else {
            out.push_back({c == '?' ? Token::ANY : Token::LITERAL, c, {}});
            ++pi;
        }
    }
    return out;
}

// Matching is a table of which token suffix matches which name suffix, filled from the end,
// then one walk forward that takes the longest "*" and capture that still lets the rest match:
// the same choices a backtracking matcher makes, in time bounded by tokens x name length and
// without recursion, whatever the pattern.
bool matchTokens(const std::vector<Token>& tokens, const std::string& s,
                 std::map<std::string, std::string>* caps) {
    const size_t n = s.size();
    size_t fixed = 0;  // every token but "*" takes at least one character
    for (const Token& t : tokens) {
        if (t.kind == Token::NEVER) return false;
        if (t.kind != Token::STAR) ++fixed;
    }
    if (fixed > n) return false;
    // runEnd[i]: the end of the run of letters and digits that starts at i.
    std::vector<size_t> runEnd(n + 1, n);
    for (size_t i = n; i-- > 0;)
        runEnd[i] = std::isalnum(static_cast<unsigned char>(s[i])) ? runEnd[i + 1] : i;
    const size_t width = n + 1;
    const size_t T = tokens.size();
    // ok[t * width + i]: tokens t.. match s[i..]. lastOk[t * width + i]: the largest j <= i with
    // ok[t][j], or npos.
    std::vector<char> ok((T + 1) * width, 0);
    std::vector<size_t> lastOk((T + 1) * width, std::string::npos);
    const size_t npos = std::string::npos;
    auto fillLast = [&](size_t t) {
        size_t last = npos;
        for (size_t i = 0; i <= n; ++i) {
            if (ok[t * width + i]) last = i;
            lastOk[t * width + i] = last;
        }
    };
    ok[T * width + n] = 1;
    fillLast(T);
    for (size_t t = T; t-- > 0;) {
        const Token& tok = tokens[t];
        const size_t next = (t + 1) * width;
        for (size_t i = 0; i <= n; ++i) {
            bool v = false;
            switch (tok.kind) {
                case Token::STAR:
                    v = lastOk[next + n] != npos && lastOk[next + n] >= i;
                    break;
                case Token::CAPTURE: {
                    const size_t best = lastOk[next + runEnd[i]];
                    v = best != npos && best > i;
                    break;
                }
                case Token::ANY:
                    v = i < n && ok[next + i + 1];
                    break;
                case Token::LITERAL:
                    v = i < n && s[i] == tok.c && ok[next + i + 1];
                    break;
                case Token::NEVER:
                    break;
            }
            ok[t * width + i] = v;
        }
        fillLast(t);
    }
    if (!ok[0]) return false;
    size_t i = 0;
    for (size_t t = 0; t < T; ++t) {
        const Token& tok = tokens[t];
        const size_t next = (t + 1) * width;
        if (tok.kind == Token::STAR) {
            i = lastOk[next + n];
        } else if (tok.kind == Token::CAPTURE) {
            const size_t k = lastOk[next + runEnd[i]];
            // The first capture of a key wins, as it did when the outer call wrote last.
            if (caps) caps->emplace(tok.key, s.substr(i, k - i));
            i = k;
        } else {
            ++i;
        }
    }
    return true;
}

// Most rules differ from a name in their literal start or end: checking those first spares the
// table for nearly every rule a name is tried against.
bool literalEndsFit(const std::string& p, const std::string& s) {
    size_t i = 0;
    for (; i < p.size() && p[i] != '*' && p[i] != '?' && p[i] != '{'; ++i) {
        if (i >= s.size() || p[i] != s[i]) return false;
    }
    if (i == p.size()) return s.size() == p.size();
    for (size_t k = 0; k < p.size() - i; ++k) {
        const char c = p[p.size() - 1 - k];
        if (c == '*' || c == '?' || c == '}') break;
        if (k >= s.size() || s[s.size() - 1 - k] != c) return false;
    }
    return true;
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
    if (!literalEndsFit(pattern, name) || !matchTokens(tokenize(pattern), name, &caps)) return false;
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
