#pragma once
#include <string>
#include <vector>

#include "game/gameplay/TimerScript.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// A level's description, on the level's root object: its objective, its intro and its time limit.
// It hands the level over to the controller when the intro ends or is skipped.
class LevelModel_Handler : public platform::Component {
public:
  std::string primaryObjective;
  std::vector<std::string> secondaryObjectives;
  bool containsCutScene = false;
  bool skipCutScene = false;
  float cutSceneDuration = 0;
  platform::EventList onCutSceneEndEvent;
  float timeAloted = 0;
  platform::Ref<TimerScript> timerScript;
  platform::Ref<platform::Transform> spawnpoint;

  void onStart() override;
  // The intro: after its duration, unless skipped, the post-intro step and the objective.
  platform::Sequence cutSceneCalled();
  void skipCutSceneHandler();
  // Whether the post-intro step has run, by the intro's end or a skip.
  bool handedOver() const { return handedOver_; }

  static void describe(platform::TypeBuilder<LevelModel_Handler>& t) {
    t.field("primaryObjective", &LevelModel_Handler::primaryObjective)
        .field("secondaryObjectives", &LevelModel_Handler::secondaryObjectives)
        .field("containsCutScene", &LevelModel_Handler::containsCutScene)
        .field("skipCutScene", &LevelModel_Handler::skipCutScene)
        .field("cutSceneDuration", &LevelModel_Handler::cutSceneDuration)
        .field("onCutSceneEndEvent", &LevelModel_Handler::onCutSceneEndEvent)
        .field("timeAloted", &LevelModel_Handler::timeAloted)
        .field("timerScript", &LevelModel_Handler::timerScript)
        .field("spawnpoint", &LevelModel_Handler::spawnpoint);
    t.method("skipCutSceneHandler", &LevelModel_Handler::skipCutSceneHandler);
  }

private:
  void handOver();

  bool handedOver_ = false;
};
