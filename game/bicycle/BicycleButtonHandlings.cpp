/*
 * Polls three stored flags each frame and toggles two buttons.
 */
#include "game/bicycle/BicycleButtonHandlings.h"

#include "game/shell/SavedProgress.h"

void BicycleButtonHandlings::onFrame() {
  const SavedProgress& progress = SavedProgress::of(*this);
  if (progress.accelerating() == 1) showReverse(false);
  if (progress.reverse() == 1) showReverse(false);
  // Checked last, so it wins: with accelerating and braked both 1, reversebtn shows.
  if (progress.braked() == 1) showReverse(true);
}

void BicycleButtonHandlings::showReverse(bool on) {
  reversebtn->setActive(on);
  dummyreverse->setActive(!on);
}
