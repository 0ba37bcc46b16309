/*
 * Turns resource names into paths on disk and reads the files behind them. A lookup tries the
 * found_ cache first and then resolve(), which walks the search paths in order and ends with the
 * root. Hits are cached but misses are not, so a file that appears later is still found. The
 * reading functions start from fullPathForFilename() and take an empty path to mean missing.
 * Cached answers depend on the root and the search paths, so code that changes either must clear
 * found_.
 */
#include "eng/io/file_utils.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "eng/io/plist.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

FileUtils* gInstance = nullptr;

// "/a/b/" and "/a/b" both become "/a/b" so prefix checks compare whole components.
fs::path normalFolder(const fs::path& p) {
    fs::path n = p.lexically_normal();
    // A trailing slash survives lexically_normal() as an empty last component, which parent_path()
    // removes.
    if (!n.empty() && n.filename().empty()) n = n.parent_path();
    return n;
}

bool hasParentComponent(const fs::path& p) {
    // Compares whole components: "a..b" passes, while "a/../b" is refused even though it would
    // stay in the same folder.
    for (const auto& part : p) {
        if (part == "..") return true;
    }
    return false;
}

// Walks both paths component by component, so "/a/bc" is not inside "/a/b" although the text
// begins alike. The folder does not count as inside itself. Both paths must be normalised
// beforehand.
bool isInside(const fs::path& file, const fs::path& folder) {
    if (folder.empty()) return false;
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The same test on a path that is already a string: a sound played every shot checks its
// remembered file this way, without splitting the path into components first.
bool isRegularFile(const std::string& p) {
    struct stat info {};
    return ::stat(p.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::string data;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg() returns -1 on failure, so this test also keeps a negative size away from resize().
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(data.data(), size);
        // Trims the buffer to what was really read, in case the read came up short.
        data.resize(static_cast<size_t>(in.gcount()));
    }
    return data;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!gInstance) gInstance = new FileUtils();
    return gInstance;
}

void FileUtils::destroyInstance() {
    // Pointers from getInstance() dangle after this; the next call makes a new object with no
    // root, search paths or cache.
    delete gInstance;
    gInstance = nullptr;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    found_.clear();
    if (dir.empty()) {
        root_.clear();
        return;
    }
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(dir), ec);
    // Stored as an absolute path where possible, so a later change of working directory does not
    // move the root.
    root_ = normalFolder(ec ? fs::path(dir) : abs).string();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    for (const auto& p : searchPaths_) {
        // A path already listed keeps its place, even when front is asked for, and the cache stays
        // valid because nothing changed.
        if (p == path) return;
    }
    found_.clear();
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    found_.clear();
    searchPaths_.clear();
    // Adding one at a time drops duplicates: {"a", "b", "a"} becomes {"a", "b"}.
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (auto it = found_.find(name); it != found_.end()) {
        if (isRegularFile(it->second)) return it->second;
        found_.erase(it);
    }
    std::string path = resolve(name);
    if (!path.empty()) found_.emplace(name, path);
    return path;
}

const std::string& FileUtils::rememberedPathForFilename(const std::string& name) const {
    if (auto it = found_.find(name); it != found_.end()) return it->second;
    static const std::string kNone;
    if (fullPathForFilename(name).empty()) return kNone;
    // A non-empty answer means that the call above left an entry in found_, so find() cannot miss
    // here.
    return found_.find(name)->second;
}

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return "";
    const fs::path request(name);
    // Asset names come from data files; a name that climbs out of the resource folders is refused.
    if (hasParentComponent(request)) return "";

    const fs::path root(root_);
    if (request.is_absolute()) {
        const fs::path file = request.lexically_normal();
        // With no root every absolute path is allowed; otherwise the file must lie under the root
        // or under one of the absolute search paths.
        bool allowed = root_.empty() || isInside(file, root);
        for (const auto& sp : searchPaths_) {
            const fs::path dir(sp);
            if (!allowed && dir.is_absolute()) allowed = isInside(file, normalFolder(dir));
        }
        return allowed && isRegularFile(file) ? file.string() : "";
    }

    for (const auto& sp : searchPaths_) {
        const fs::path dir(sp);
        // A relative search path hangs under the root: root "/r", path "hd" and name "a.png" give
        // "/r/hd/a.png". An absolute one is used without the root.
        const fs::path candidate = (dir.is_absolute() ? dir : root / dir) / request;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    const fs::path candidate = root / request;
    if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    // A missing file and an empty one give the same result; isFileExist() tells them apart.
    return path.empty() ? "" : readWholeFile(path);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::string error;
    ValueMap map = plist::parseDictionary(readWholeFile(path), &error);
    if (!error.empty()) std::cerr << "FileUtils: " << path << ": " << error << "\n";
    return map;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::string error;
    Value root = plist::parse(readWholeFile(path), &error);
    // The kind is checked only after a successful parse, so a parser message is not overwritten.
    if (error.empty() && root.getType() != Value::Type::VECTOR) error = "the top-level value is not an array";
    if (!error.empty()) {
        std::cerr << "FileUtils: " << path << ": " << error << "\n";
        return {};
    }
    // The getter returns a reference, so without std::move the whole array would be copied. The
    // kind is known to be VECTOR here, so the mutable getter does not reset it.
    return std::move(root.asValueVector());
}

}  // namespace eng
