/*
 * Compares the selected level with 3 and 6 to switch two objects oppositely.
 */
#include "game/bicycle/Buttoncycle.h"

#include "game/shell/SavedProgress.h"

void Buttoncycle::onEnabled() {
  int level = SavedProgress::of(*this).selectedLevel();
  if (level != 3 && level != 6) return;
  btn1->setActive(level == 3);
  btn2->setActive(level == 6);
}
