/*
 * Loads sprite-sheet plists into frames found by name, and hands out placeholders for names that
 * no loaded sheet lists. Real frames are looked up first, and adding one drops the placeholder of
 * that name, so a name is in at most one of the two maps. A sprite that already holds the
 * placeholder keeps it, so a sheet has to be loaded before the sprites that use it are made.
 */
#include "eng/scene/sprite_frame.h"

#include <cstdio>

#include "eng/io/file_utils.h"
#include "eng/render/texture.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& name, const Size& size, const std::string& style) {
    return createAndInit<SpriteFrame>(name, size, style);
}

bool SpriteFrame::init(const std::string& name, const Size& size, const std::string& style) {
    // Zero is accepted, which lets getOrPlaceholder() clamp a bad size to 0 and still get a frame.
    if (size.width < 0 || size.height < 0) return false;
    name_ = name;
    size_ = size;
    style_ = style;
    return true;
}

void SpriteFrame::setTexture(Texture* t) { texture_ = t; }

namespace {

SpriteFrameCache* cacheInstance = nullptr;

// "{w,h}" with optional blanks; false when it is not two non-negative numbers.
bool parseSize(const std::string& text, Size* out) {
    float w = 0, h = 0;
    char close = 0;
    // The third conversion proves the closing brace is there: "{32, 48}" gives three matches,
    // "{32,48" only two and is refused. Text after the brace is not looked at.
    if (std::sscanf(text.c_str(), " { %f , %f %c", &w, &h, &close) != 3 || close != '}') return false;
    // Written as a negated test so that NaN, which %f can read, is refused too.
    if (!(w >= 0) || !(h >= 0)) return false;
    *out = Size(w, h);
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!cacheInstance) cacheInstance = new SpriteFrameCache();
    return cacheInstance;
}

void SpriteFrameCache::destroyInstance() {
    // This drops the cache's references and its list of loaded sheets, so a later getInstance()
    // starts empty and the sheets have to be read again.
    delete cacheInstance;
    cacheInstance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isLoaded(plist)) return true;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        std::fprintf(stderr, "eng: sprite sheet '%s' not found\n", plist.c_str());
        // Failures are not recorded in loadedSheets_, so a later call tries the file again.
        return false;
    }
    ValueMap root = files->getValueMapFromFile(plist);
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.getType() != Value::Type::MAP) {
        std::fprintf(stderr, "eng: sprite sheet '%s' has no \"frames\" dictionary\n", plist.c_str());
        return false;
    }
    for (const auto& [name, entry] : framesIt->second.asValueMap()) {
        const ValueMap& fields = entry.asValueMap();
        auto sizeIt = fields.find("size");
        Size size;
        if (sizeIt == fields.end() || !parseSize(sizeIt->second.asString(), &size)) {
            // One bad entry should not cost the rest of the sheet.
            std::fprintf(stderr,
                         "eng: sprite sheet '%s': frame '%s' has no valid \"size\" ({w,h}); skipped\n",
                         plist.c_str(), name.c_str());
            continue;
        }
        auto styleIt = fields.find("style");
        SpriteFrame* frame =
            SpriteFrame::create(name, size, styleIt != fields.end() ? styleIt->second.asString() : "");
        if (!frame) continue;
        ValueMap params = fields;
        params.erase("size");
        params.erase("style");
        frame->setParams(std::move(params));
        addSpriteFrame(frame, name);
    }
    loadedSheets_[plist] = true;
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // When two sheets list the same name, the one loaded last wins.
    frames_[name] = frame;
    // A real frame replaces any placeholder handed out before its sheet was loaded.
    placeholders_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getOrPlaceholder(const std::string& name, const Size& size) {
    if (SpriteFrame* frame = getSpriteFrameByName(name)) return frame;
    auto it = placeholders_.find(name);
    if (it != placeholders_.end()) return it->second.get();
    std::fprintf(stderr, "eng: no sprite frame named '%s'; drawing a placeholder\n", name.c_str());
    // SpriteFrame::create() refuses negative sizes and its result is used unchecked below, so
    // negative sides become 0 first.
    Size safeSize(size.width > 0 ? size.width : 0, size.height > 0 ? size.height : 0);
    SpriteFrame* frame = SpriteFrame::create(name, safeSize, "");
    frame->setPlaceholder(true);
    placeholders_[name] = frame;
    return frame;
}

// The key is the path as it was passed in; two spellings of one path count as two sheets.
bool SpriteFrameCache::isLoaded(const std::string& plist) const { return loadedSheets_.count(plist) != 0; }

}  // namespace eng
