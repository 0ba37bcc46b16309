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
    // A node that draws itself some other way (labels, particles, skeletons) hands itself over in
    // draw order; a drawing renderer recognises its kind. Default: nothing.
    virtual void drawCustom(const Node& node, const AffineTransform& transform, float globalZ) {
        (void)node; (void)transform; (void)globalZ;
    }

    // Redirects drawing into a texture until the matching popTarget (render textures).
    virtual void pushTarget(Texture* target) { (void)target; }
    virtual void popTarget() {}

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
    void drawSprite(const Sprite&, const AffineTransform&, float) override { ++commands_; }
    void drawSolidRect(const Rect&, const Color4B&, const AffineTransform&, float) override { ++commands_; }
    void drawCustom(const Node&, const AffineTransform&, float) override { ++commands_; }
    unsigned long getCommandCount() const { return commands_; }

private:
    unsigned long commands_ = 0;
};

}  // namespace eng
