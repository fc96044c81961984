/*
 * Switches level2Ecamera off on activation; with no onDisabled, nothing in this class turns it on
 * again.
 */
#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the end camera off when the win cutscene starts.
class CameraHandlerForwinCutscenes : public platform::Component {
public:
  // Still described under its name below, though onEnabled never touches it.
  object_switch::Object WincutScenelevel2;  // not used
  object_switch::Object level2Ecamera;

  void onEnabled() override { object_switch::set(false, level2Ecamera); }

  static void describe(platform::TypeBuilder<CameraHandlerForwinCutscenes>& t) {
    t.field("WincutScenelevel2", &CameraHandlerForwinCutscenes::WincutScenelevel2)
        .field("level2Ecamera", &CameraHandlerForwinCutscenes::level2Ecamera);
  }
};
