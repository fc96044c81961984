/*
 * Sets up the canvas before showing the guns.
 */
#include "game/missions/switches/OnEnableDisable.h"

void OnEnableDisable::onEnabled() {
  platform::Canvas& drawn = *canvas;
  drawn.renderMode = platform::CanvasRenderMode::ScreenOverlay;
  drawn.camera = SelectionCamera;
  object_switch::set(true, Guns);
}

void OnEnableDisable::onDisabled() {
  // The camera given in onEnabled stays assigned; only the guns are switched back.
  canvas->renderMode = platform::CanvasRenderMode::ScreenOverlay;
  object_switch::set(false, Guns);
}
