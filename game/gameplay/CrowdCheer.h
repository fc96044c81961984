#pragma once
#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// A stand's crowd, for the eye only: every onlooker below this object (its arms are the objects
// named "LeftArm" and "RightArm", turned about the shoulder) takes one shared pose of the upper
// arms, from the idle clip while the level plays, from the cheer clip once the level is
// reported won and from the dismay clip once it is reported failed. It poses only where figures
// are posed (the window), so headless runs leave the crowd as the scene file placed it.
class CrowdCheer : public platform::Component {
public:
  std::shared_ptr<const platform::AnimationClip> idle, cheer, dismay;

  void onStart() override;
  void onLateFrame() override;

  static void describe(platform::TypeBuilder<CrowdCheer>& t) {
    t.field("idle", &CrowdCheer::idle).field("cheer", &CrowdCheer::cheer).field("dismay", &CrowdCheer::dismay);
  }

private:
  // The clip of the level's reported outcome; null while there is none.
  const platform::AnimationClip* outcomeClip() const;
  void collectArms(platform::GameObject& o);

  std::vector<platform::Ref<platform::Transform>> leftArms_, rightArms_;
  const platform::AnimationClip* outcome_ = nullptr;
  double outcomeStart_ = -1;  // real time the outcome's pose began; < 0 while it has not
};
