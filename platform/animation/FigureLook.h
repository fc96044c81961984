#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/FigureLookFile.h"
#include "platform/animation/Pose.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace platform {

class Renderer;

// How a figure is drawn: the parts of a look file on its bones, posed by the object's Animator, or
// while it has none by the `idle` clip played in a loop (its bind pose without either), painted
// from this figure's colours. A part whose colour is fully transparent is left out (no cap, no
// gloves). The renderer on this object, and those listed in `hides`, stand in for the figure in
// the game and are not drawn while the look is. With `shownWith` set, the figure is drawn only
// while that object (the body the game hides and shows) is active.
class FigureLook : public Component {
public:
  std::shared_ptr<const FigureLookFile> look;
  Color skin{0.93f, 0.76f, 0.62f, 1};
  Color hair{0.3f, 0.2f, 0.1f, 1};
  Color eyes{0.08f, 0.08f, 0.1f, 1};
  Color shirt{0.9f, 0.9f, 0.9f, 1};
  Color shorts{0.15f, 0.2f, 0.45f, 1};
  Color shoes{0.95f, 0.95f, 0.95f, 1};
  Color cap{0, 0, 0, 0};
  Color helmet{0, 0, 0, 0};
  Color gloves{0, 0, 0, 0};
  std::vector<Ref<Renderer>> hides;
  Ref<GameObject> shownWith;
  std::shared_ptr<const AnimationClip> idle;

  const Color& color(LookSlot slot) const { return *palette()[static_cast<std::size_t>(slot)]; }
  // The pose the parts stand on: the Animator's when it poses the look's skeleton, else the idle
  // clip's when figures were posed (see Animation::setPosing), else null for the bind pose.
  const Pose* pose() const;

  // Joins the world's FigureLooks while enabled on an active object.
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<FigureLook>& t) {
    t.field("look", &FigureLook::look)
        .field("skin", &FigureLook::skin)
        .field("hair", &FigureLook::hair)
        .field("eyes", &FigureLook::eyes)
        .field("shirt", &FigureLook::shirt)
        .field("shorts", &FigureLook::shorts)
        .field("shoes", &FigureLook::shoes)
        .field("cap", &FigureLook::cap)
        .field("helmet", &FigureLook::helmet)
        .field("gloves", &FigureLook::gloves)
        .field("hides", &FigureLook::hides)
        .field("shownWith", &FigureLook::shownWith)
        .field("idle", &FigureLook::idle);
  }

private:
  friend class Poser;

  // In LookSlot's order.
  std::array<const Color*, kLookSlotCount> palette() const {
    return {&skin, &hair, &eyes, &shirt, &shorts, &shoes, &cap, &helmet, &gloves};
  }

  Pose idlePose_;
  bool idlePosed_ = false;
};

}  // namespace platform
