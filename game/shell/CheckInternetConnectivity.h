#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/device/Device.h"

// A ping-based internet check, one at a time: a good connection answers the ping target setting
// within 119 ms. A request while a check runs is dropped without an answer.
class CheckInternetConnectivity : public platform::Component {
public:
  using Answer = std::function<void(bool good, const platform::Ping& ping)>;

  inline static platform::Ref<CheckInternetConnectivity> _instance;

  float timeOut = 1.0f;
  float tempTime = 0;
  bool busy = false;

  void onAwake() override;
  void CheckInternetConnection(Answer action);

  static void describe(platform::TypeBuilder<CheckInternetConnectivity>& t) {
    t.field("timeOut", &CheckInternetConnectivity::timeOut);
  }

private:
  platform::Sequence pingSequence(Answer action);
};
