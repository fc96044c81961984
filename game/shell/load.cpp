/*
 * Schedules one delayed call whose callback switches the whole object off.
 */
#include "game/shell/load.h"

#include "platform/core/GameObject.h"

void load::onStart() {
  callAfter(4, [this] { NOW(); });
}

void load::NOW() { gameObject().setActive(false); }
