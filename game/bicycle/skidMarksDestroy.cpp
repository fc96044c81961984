/*
 * Finds the decal's renderer, books the copy's removal and then lowers the alpha frame by frame;
 * at 60 frames a second the defaults take off about 0.18 in 3 s.
 */
#include "game/bicycle/skidMarksDestroy.h"

#include <algorithm>

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void skidMarksDestroy::onStart() {
  skidMat = gameObject().getComponentInChildren<platform::Renderer>();
  if (!skidMat) throw platform::Fault("skidMat", gameObject().path() + " has no Renderer to fade");
  callAfter(destoryThisTime, [this] { world().destroy(gameObject()); });
}

// Alpha stays within 0..1 however long a mark lives.
void skidMarksDestroy::onFrame() {
  platform::Color& color = skidMat->color;
  color.a = std::max(color.a - alphaFade, 0.0f);
}
