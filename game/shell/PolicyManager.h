#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The privacy-policy panel: shown until the player accepts; once accepted, every start raises the
// acceptance event again without showing the panel. Not used on iOS devices.
class PolicyManager : public platform::Component {
public:
  platform::Ref<platform::GameObject> PolicyPanel;
  // The privacy page; left empty in the scene, it is the build's privacy page setting.
  std::string url;
  platform::EventList OnAcceptPolicy;

  void onAwake() override;
  void VisitWebsite();
  void AcceptOurPrivacyPolicy();

  static void describe(platform::TypeBuilder<PolicyManager>& t);
};
