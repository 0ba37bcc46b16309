#pragma once

#include <string>

#include "eng/scene/node.h"

namespace eng {

class SpriteFrame;
class Texture;

// A textured quad. Its picture is a named frame (from a sprite sheet or a file name);
// the renderer turns the frame into pixels. Flips, blending by opacity and colour, and grey.
class Sprite : public Node {
  public:
    static Sprite* create();
    // A file name such as "DEFAULT/no3.jpg"; an unknown one gives a placeholder frame.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame's name ("" for a bare sprite).
    const std::string& getFrameName() const;

    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Drawn desaturated (the grey-scale effect).
    void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class Factory;
    Sprite() = default;

    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
    bool grey_ = false;
};

}  // namespace eng
