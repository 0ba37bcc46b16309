#pragma once

// What the level-scene tests share: the harness, the texts, the sprite sheets, and sound files the
// recording audio backend can see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "eng/io/file_utils.h"
#include "eng/scene/scene.h"
#include "eng/scene/sprite_frame.h"
#include "harness.h"

namespace qbtest {

class LevelTest : public ::testing::Test {
  protected:
    LevelTest() {
        qb::loadLanguageTable();
        for (const char* sheet : {"tlf_by_underflow.plist", "tlf_ice_cli.plist"}) {
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
    }

    // Empty files "family/<name>.ogg" for the sounds a test listens for, found before the assets.
    void provideSounds(std::initializer_list<const char*> names) {
        const std::string root = harness_.dataDir() + "/sounds";
        std::filesystem::create_directories(root + "/family");
        for (const char* name : names) std::ofstream(root + "/family/" + name + ".ogg") << "sound";
        eng::FileUtils::getInstance()->addSearchPath(root, true);
    }

    // The sound names played so far, in order.
    std::vector<std::string> playedSounds() {
        std::vector<std::string> out;
        for (const auto& call : harness_.audio().calls()) {
            if (call.op != "play") continue;
            const std::string file = std::filesystem::path(call.path).stem().string();
            out.push_back(file);
        }
        return out;
    }

    Harness harness_;
};

}  // namespace qbtest
