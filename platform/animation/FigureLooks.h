#pragma once
#include <vector>

#include "platform/core/HierarchyList.h"

namespace platform {

class FigureLook;
class World;

// The figure looks enabled on active objects, in hierarchy order, for the scene capture to draw.
class FigureLooks {
public:
  explicit FigureLooks(const World& world) : looks_(world) {}

  // The world's list, provided the first time a look asks for it.
  static FigureLooks& of(World& world);

  void add(FigureLook& look);
  void remove(const FigureLook& look);
  const std::vector<FigureLook*>& looks() const;

private:
  HierarchyList<FigureLook> looks_;
};

}  // namespace platform
