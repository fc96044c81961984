/*
 * Supplies the english object as the paper that the inherited exam sequence activates.
 */
#pragma once
#include "game/missions/triggers/ExamCutscene.h"

// The walk into the English exam.
class Level10next : public ExamCutscene {
public:
  Object english;

  static void describe(platform::TypeBuilder<Level10next>& t) {
    // Shared fields go first, keeping the paper last.
    describeShared(t);
    t.field("english", &Level10next::english);
  }

private:
  platform::GameObject& paper() const override { return *english; }
};
