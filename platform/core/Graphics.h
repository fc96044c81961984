#pragma once
#include <vector>

#include "platform/core/HierarchyList.h"

namespace platform {

class Camera;
class Renderer;
class World;

// What there is to draw: the renderers and cameras enabled on active objects, in hierarchy order.
// They join when they become active and leave when disabled, deactivated or destroyed. Every world
// has one.
class Graphics {
public:
  explicit Graphics(const World& world) : renderers_(world), cameras_(world) {}

  void add(Renderer& renderer);
  void remove(const Renderer& renderer);
  void add(Camera& camera);
  void remove(const Camera& camera);

  const std::vector<Renderer*>& renderers() const;
  const std::vector<Camera*>& cameras() const;

private:
  HierarchyList<Renderer> renderers_;
  HierarchyList<Camera> cameras_;
};

}  // namespace platform
