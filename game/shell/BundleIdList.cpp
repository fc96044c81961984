/*
 * Registers the holder when it wakes and has the page service write both lists in place.
 */
#include "game/shell/BundleIdList.h"

#include "platform/core/World.h"
#include "platform/services/MoreAppsPage.h"

void BundleIdList::onAwake() {
  instance = this;
  // Takes both mutexes together with deadlock avoidance.
  std::scoped_lock lock(locker, moreAppLocker);
  world().get<platform::MoreAppsPage>().fill(urls, onlyOnDisplay);
}
