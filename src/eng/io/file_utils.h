#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "eng/base/value.h"

namespace eng {

// Resource lookup: a root folder and ordered search paths under it. A name is tried under each
// search path in order, then under the root itself. Names come from the game's data, so a name
// with a ".." component, or an absolute path outside the root and the absolute search paths,
// reads as missing (with no root set, absolute paths are used as they are).
class FileUtils {
  public:
    static FileUtils* getInstance();
    static void destroyInstance();

    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return root_; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // "" when no search path holds the file.
    std::string fullPathForFilename(const std::string& name) const;
    // The same lookup, but a remembered answer is trusted without asking the disk again: for callers
    // that open the file at once and cope with its absence (the sound player plays nothing then), so
    // that a sound played every shot costs no file-system call. The answer is the remembered one
    // itself, not a copy: valid until the root or the search paths change.
    const std::string& rememberedPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file, binary-safe; empty when missing.
    std::string getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const { return getDataFromFile(name); }

    // A plist dictionary; an empty map when the file is missing or malformed (malformed files
    // are reported on stderr).
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;

  private:
    FileUtils() = default;
    std::string resolve(const std::string& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    // Names already found, so that a sound played every shot composes its path once; a changed
    // root or search path forgets them, and a cached file that has gone is looked up again.
    mutable std::unordered_map<std::string, std::string> found_;
};

}  // namespace eng
