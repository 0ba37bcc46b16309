#pragma once

#include "eng/scene/node.h"

namespace eng {

class Renderer;
class Sprite;
class SpriteFrame;
class Texture;

// Captures nodes into a texture: begin(), visitNode() for each node to capture, end(). A node is
// drawn where it stands on screen (its parent's world placement), so a capture of the visible size
// lines up with the screen. Drawing goes through the Director's capture renderer; a drawing renderer
// fills the pixels, a headless one leaves them as they were.
//
// The pixels are stored bottom row first, as on the GL engine the game was written for: a sprite of
// the texture (getSpriteFrame) shows the capture upside down unless flipped vertically. getSprite()
// is such a sprite, already flipped, and is what the render texture draws when it is in the tree.
class RenderTexture : public Node {
  public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    void begin();
    // begin() after filling the texture with a colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    void visitNode(Node* node);
    void end();
    void clear(float r, float g, float b, float a);
    bool isCapturing() const { return capturing_; }

    Texture* getTexture() const { return texture_.get(); }
    // A frame backed by the texture, the size of the texture.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }

    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class Factory;
    RenderTexture() = default;

  private:
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    RefPtr<Sprite> sprite_;
    Renderer* renderer_ = nullptr;  // the one begin() pushed onto
    bool capturing_ = false;
};

}  // namespace eng
