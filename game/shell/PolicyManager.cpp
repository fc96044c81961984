/*
 * Decides on waking whether the player still has to accept the privacy policy, and stores the
 * acceptance. The accepted state lives in the saved progress, while OnAcceptPolicy tells the rest
 * of the scene.
 */
#include "game/shell/PolicyManager.h"

#include "game/shell/SavedProgress.h"
#include "game/shell/SettingDefault.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"

void PolicyManager::onAwake() {
  takeSettingIfEmpty(world(), url, "privacyPolicyLink");
  // On iOS the whole object is switched off and the acceptance event is not raised, so nothing
  // there may depend on it.
  if (world().get<platform::Device>().platformName() == "IPhonePlayer") {
    gameObject().setActive(false);
    return;
  }
  if (SavedProgress::of(*this).privacyPolicy() == 1) {
    OnAcceptPolicy.invoke();
    PolicyPanel->setActive(false);
  } else {
    PolicyPanel->setActive(true);
  }
}

void PolicyManager::VisitWebsite() { world().get<platform::Device>().openLink(url); }

// Listeners run before the acceptance is stored, so on a first acceptance one that reads the saved
// flag still finds the old value.
void PolicyManager::AcceptOurPrivacyPolicy() {
  OnAcceptPolicy.invoke();
  SavedProgress::of(*this).setPrivacyPolicy(1);
  PolicyPanel->setActive(false);
}

void PolicyManager::describe(platform::TypeBuilder<PolicyManager>& t) {
  t.field("PolicyPanel", &PolicyManager::PolicyPanel)
      .field("url", &PolicyManager::url)
      .field("OnAcceptPolicy", &PolicyManager::OnAcceptPolicy);
  t.method("VisitWebsite", &PolicyManager::VisitWebsite)
      .method("AcceptOurPrivacyPolicy", &PolicyManager::AcceptOurPrivacyPolicy);
}
