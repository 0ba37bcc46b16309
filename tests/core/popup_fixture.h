#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "eng/io/file_utils.h"
#include "eng/runtime/notification_center.h"
#include "eng/scene/sprite_frame.h"
#include "eng/ui/widget.h"
#include "harness.h"

namespace qbtest {

// A running game for the popup tests: the built assets with the sheets and the text table loaded,
// and the popups' sounds present (as empty files) so the recording audio sees what is played.
class PopupTest : public ::testing::Test {
  protected:
    PopupTest() {
        const std::string sounds = harness_.dataDir() + "/sounds";
        std::filesystem::create_directories(sounds + "/family");
        for (const char* name :
             {"yk_wor_must", "yk_for_short", "yk_cli_equivalent", "yk_fol_pumpkin", "yk_pol_space"}) {
            std::ofstream(sounds + "/family/" + name + ".ogg") << "";
        }
        std::ofstream(sounds + "/family/yk_soo_uri.mp3") << "";
        eng::FileUtils::getInstance()->addSearchPath(sounds);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tlf_ice_cli.plist");
        qb::loadLanguageTable();
    }

    // The sound names played so far ("yk_for_short"), in order.
    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const auto& path : harness_.audio().playedPaths()) {
            names.push_back(std::filesystem::path(path).stem().string());
        }
        return names;
    }
    int countSound(const std::string& name) {
        int n = 0;
        for (const auto& s : sounds()) n += s == name;
        return n;
    }

    // Counts posts of a notification from now on.
    int* countPosts(const std::string& name) {
        counters_.push_back(std::make_unique<int>(0));
        int* counter = counters_.back().get();
        observers_.emplace_back(eng::Node::create());
        eng::NotificationCenter::getInstance()->addObserver(observers_.back().get(), name,
                                                            [counter] { ++*counter; });
        return counter;
    }

    // Touches in design points at the centre of a node.
    eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size& s = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }

    Harness harness_;

  private:
    std::vector<eng::RefPtr<eng::Node>> observers_;
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace qbtest
