/*
 * Loads scene 1, the index Splash also loads after its wait.
 */
#include "game/shell/SceneLoad.h"

#include "platform/core/World.h"

void SceneLoad::LoadScene() { world().loadScene(1); }
