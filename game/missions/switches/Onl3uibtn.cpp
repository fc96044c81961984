/*
 * Shows Uil3 on deactivation, provided the saved selected level equals kJavelinLevel.
 */
#include "game/missions/switches/Onl3uibtn.h"

#include "game/missions/switches/JavelinLevel.h"
#include "game/shell/SavedProgress.h"

void Onl3uibtn::onDisabled() {
  if (SavedProgress::of(*this).selectedLevel() == kJavelinLevel) object_switch::set(true, Uil3);
}
