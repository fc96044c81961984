#include "game/shell/CheckInternetConnectivity.h"

#include "platform/core/World.h"
#include "platform/device/Settings.h"

namespace {
constexpr int kGoodPingMs = 119;      // the longest round trip of a good connection
constexpr double kPollSeconds = 0.05;  // real time between looks at the ping
}  // namespace

void CheckInternetConnectivity::onAwake() {
  if (!_instance) _instance = this;
}

void CheckInternetConnectivity::CheckInternetConnection(Answer action) {
  if (busy) return;
  busy = true;
  startSequence(pingSequence(std::move(action)), "pingSequence");
}

// The time-out counts real frame time, so a check ends also while game time stands still.
platform::Sequence CheckInternetConnectivity::pingSequence(Answer action) {
  auto ping = world().get<platform::Device>().startPing(world().get<platform::Settings>().get("pingTarget"));
  while (!ping->done && tempTime < timeOut) {
    tempTime += time().unscaledDelta();
    co_await platform::waitRealtime(kPollSeconds);
  }
  const bool timedOut = tempTime >= timeOut;
  busy = false;
  tempTime = 0;
  action(!timedOut && ping->timeMs <= kGoodPingMs, *ping);
}
