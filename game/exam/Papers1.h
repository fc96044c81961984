#pragma once
#include "game/exam/Papers.h"

// The second exam setting's paper: the same quiz with its own state, so each setting keeps its
// own answers and its own result.
class Papers1 : public Papers {};
