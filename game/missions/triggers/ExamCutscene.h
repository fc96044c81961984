#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The walk into an exam room: the player's entry takes control away, plays the cutscene and then
// opens the exam with the level's paper. The player, the player camera and the controls stay off:
// the exam takes over. The levels differ only in the paper, which each declares last.
class ExamCutscene : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object player;
  Object control;
  Object cs2;
  Object cube;  // not used
  Object playercam;
  Object dummygirl;  // not used
  Object fade;
  Object finalcam;  // not used
  Object exame;
  Object desti;

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence StartCS2();

protected:
  template <class T>
  static void describeShared(platform::TypeBuilder<T>& t) {
    t.field("player", &ExamCutscene::player)
        .field("control", &ExamCutscene::control)
        .field("cs2", &ExamCutscene::cs2)
        .field("cube", &ExamCutscene::cube)
        .field("playercam", &ExamCutscene::playercam)
        .field("dummygirl", &ExamCutscene::dummygirl)
        .field("fade", &ExamCutscene::fade)
        .field("finalcam", &ExamCutscene::finalcam)
        .field("exame", &ExamCutscene::exame)
        .field("desti", &ExamCutscene::desti);
  }

private:
  virtual platform::GameObject& paper() const = 0;
};
