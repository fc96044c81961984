#pragma once
#include "game/missions/swimming/AnimatePlayer.h"

// The swimming levels' own name for AnimatePlayer; it behaves the same.
class AnimatePlayerSwimLevel : public AnimatePlayer {};
