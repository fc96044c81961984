/*
 * Supplies the math object as the paper for the inherited exam sequence.
 */
#pragma once
#include "game/missions/triggers/ExamCutscene.h"

// The walk into the mathematics exam.
class Level2 : public ExamCutscene {
public:
  Object math;

  static void describe(platform::TypeBuilder<Level2>& t) {
    // Shared fields go first, keeping the paper last.
    describeShared(t);
    t.field("math", &Level2::math);
  }

private:
  platform::GameObject& paper() const override { return *math; }
};
