#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "eng/render/procedural_art.h"

namespace eng {

// Which drawing a frame name gets: rules from art_styles.json (in the resource root), tried in
// order. A rule's "match" is an exact name or a pattern: "*" any text, "?" one character,
// "{key}" one or more letters or digits, captured so parameter values can use "{key}".
class ArtRules {
  public:
    static ArtRules* getInstance();

    // Replaces the rules with those of an art_styles.json text; false (and `error`) on bad JSON.
    // They stay until the resource root changes.
    bool load(const std::string& jsonText, std::string* error = nullptr);
    // Forgets the rules, so the resources' art_styles.json is read again when next needed.
    void reset() { loaded_ = false; }
    // The recipe for a frame: the first matching rule, then what the sheet said of the frame
    // (its style replaces the rule's, its parameters override). Neither: the neutral tile, warned once.
    ArtRecipe recipeFor(const std::string& frameName, const std::string& sheetStyle = "",
                        const std::map<std::string, std::string>& sheetParams = {});

    // Pattern matching as the rules use it (exposed for tests and tools).
    static bool match(const std::string& pattern, const std::string& name,
                      std::map<std::string, std::string>* captures);

  private:
    ArtRules() = default;
    void loadFromResources();

    struct Rule {
        std::string pattern;
        bool exact = false;
        ArtRecipe recipe;
    };
    std::vector<Rule> rules_;
    std::map<std::string, size_t> exact_;  // exact names to their rule
    bool loaded_ = false;
    std::string loadedRoot_;
    std::set<std::string> warned_;
};

}  // namespace eng
