#pragma once

#include <string>

#include "eng/base/color.h"
#include "eng/base/geometry.h"

namespace eng {

class Node;
class Sprite;
class LayerColor;
class Texture;

// What the node tree draws into. The tree is visited every frame, also headless;
// a renderer may collect commands and sort them by global z before drawing.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // designSize: the design resolution (the scene's coordinate space).
    virtual void beginFrame(const Size& designSize) = 0;
    virtual void endFrame() = 0;

    // transform maps the node's content space (origin bottom-left) to design space.
    virtual void drawSprite(const Sprite& sprite, const AffineTransform& transform, float globalZ) = 0;
    virtual void drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& transform,
                               float globalZ) = 0;
    // Untextured primitives for nodes that compose their own look (particles, skeleton figures,
    // guide lines). Coordinates are in the node's content space, mapped by `transform`.
    struct Vertex {
        Vec2 position;
        Color4B color;
    };
    virtual void drawTriangles(const Vertex* vertices, int count, const AffineTransform& transform,
                               float globalZ) {
        (void)vertices;
        (void)count;
        (void)transform;
        (void)globalZ;
    }
    // A filled disc; softness 0 = hard edge, 1 = fades from the centre out (particles).
    virtual void drawDisc(Vec2 centre, float radius, const Color4B& color, float softness,
                          const AffineTransform& transform, float globalZ) {
        (void)centre;
        (void)radius;
        (void)color;
        (void)softness;
        (void)transform;
        (void)globalZ;
    }
    virtual void drawLine(Vec2 from, Vec2 to, float width, const Color4B& color,
                          const AffineTransform& transform, float globalZ) {
        (void)from;
        (void)to;
        (void)width;
        (void)color;
        (void)transform;
        (void)globalZ;
    }

    // A node that draws itself some other way (labels, particles, skeletons) hands itself over in
    // draw order; a drawing renderer recognises its kind. Default: nothing.
    virtual void drawCustom(const Node& node, const AffineTransform& transform, float globalZ) {
        (void)node;
        (void)transform;
        (void)globalZ;
    }

    // Redirects drawing into a texture until the matching popTarget (render textures).
    virtual void pushTarget(Texture* target) { (void)target; }
    virtual void popTarget() {}

    // Limits drawing to `rect` (content space, mapped by `transform`; its bounding box on the output)
    // until the matching popClip. Nested clips intersect; a render target starts unclipped.
    virtual void pushClip(const Rect& rect, const AffineTransform& transform) {
        (void)rect;
        (void)transform;
    }
    virtual void popClip() {}

    // Frames drawn so far (headless renderers count too).
    unsigned long getFrameCount() const { return frames_; }

  protected:
    unsigned long frames_ = 0;
};

// Draws nothing: tests and benchmarks still visit the whole tree.
class NullRenderer : public Renderer {
  public:
    void beginFrame(const Size&) override {}
    void endFrame() override { ++frames_; }
    void drawSprite(const Sprite&, const AffineTransform&, float) override {}
    void drawSolidRect(const Rect&, const Color4B&, const AffineTransform&, float) override {}
    void drawCustom(const Node&, const AffineTransform&, float) override {}
};

}  // namespace eng
