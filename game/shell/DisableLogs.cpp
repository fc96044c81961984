/*
 * Passes the scene's ShowLogs value to the world's shared log.
 */
#include "game/shell/DisableLogs.h"

#include "platform/core/World.h"

void DisableLogs::onStart() { world().log().setEnabled(ShowLogs); }
