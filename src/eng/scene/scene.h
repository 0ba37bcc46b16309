#pragma once

#include "eng/scene/node.h"

namespace eng {

// The root of a running tree. Its content size is the visible size.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

    // The scene's physics world (made by eng::PhysicsWorld::attach), held here so that it lives
    // exactly as long as the scene.
    void setPhysicsHolder(Ref* world) { physicsHolder_ = world; }
    Ref* getPhysicsHolder() const { return physicsHolder_.get(); }

  protected:
    friend class Factory;
    Scene() = default;

  private:
    RefPtr<Ref> physicsHolder_;
};

// A full-screen node that ignores its anchor for positioning.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    friend class Factory;
    Layer() = default;
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
  public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& transform, float globalZ) override;

  protected:
    friend class Factory;
    LayerColor() = default;
};

}  // namespace eng
