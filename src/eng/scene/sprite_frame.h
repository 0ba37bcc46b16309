#pragma once

#include <string>
#include <unordered_map>

#include "eng/base/geometry.h"
#include "eng/base/ref.h"
#include "eng/base/value.h"

namespace eng {

class Texture;

// A named picture of a known size. Our frames are drawn procedurally from their name and style,
// or come from a render texture's pixels.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(const std::string& name, const Size& size, const std::string& style = "");
    bool init(const std::string& name, const Size& size, const std::string& style);

    const std::string& getName() const { return name_; }
    const Size& getOriginalSize() const { return size_; }
    // The drawing style the art rules chose ("" means default for the name).
    const std::string& getStyle() const { return style_; }
    // True when no sheet or file listed this name: a neutral placeholder.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool p) { placeholder_ = p; }
    // The sheet's other entries for this frame (strings such as colours for the drawing rules).
    const ValueMap& getParams() const { return params_; }
    void setParams(ValueMap params) { params_ = std::move(params); }
    // A frame backed by pixels (render textures) rather than a procedural drawing.
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* t);

  protected:
    friend class Factory;
    SpriteFrame() = default;

  private:
    std::string name_;
    Size size_;
    std::string style_;
    bool placeholder_ = false;
    ValueMap params_;
    RefPtr<Texture> texture_;
};

// Frames by name, from sprite-sheet plists.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads a sheet (see docs/asset-formats.md); false if the file is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr when no sheet lists the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // A frame for any name: a listed one, or a placeholder (one warning per name).
    SpriteFrame* getOrPlaceholder(const std::string& name, const Size& size = Size(64, 64));
    bool isLoaded(const std::string& plist) const;

  private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> placeholders_;
    std::unordered_map<std::string, bool> loadedSheets_;
};

}  // namespace eng
