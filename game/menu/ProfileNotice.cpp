/*
 * Asks the store for a problem once, at the scene's start, and shows its text if there is one.
 */
#include "game/menu/ProfileNotice.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"

void ProfileNotice::onStart() {
  const auto problem = world().get<platform::PrefsStore>().problem();
  if (!problem) return;
  notice->setText(*problem);
  notice->gameObject().setActive(true);
}
