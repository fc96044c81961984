/*
 * Hides and restores two UI objects, subject to saved progress.
 */
#include "game/missions/switches/OffUIL3.h"

#include "game/missions/switches/JavelinLevel.h"
#include "game/shell/SavedProgress.h"

// Read anew in each callback: after a button press, onDisabled no longer shows the objects.
bool OffUIL3::beforeTheThrow() const {
  SavedProgress& progress = SavedProgress::of(*this);
  return progress.selectedLevel() == kJavelinLevel && progress.btnPressed() == 0;
}

void OffUIL3::onEnabled() {
  if (beforeTheThrow()) object_switch::set(false, Uil3, buttonui);
}

void OffUIL3::onDisabled() {
  if (beforeTheThrow()) object_switch::set(true, Uil3, buttonui);
}
