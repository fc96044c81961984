#include "app/window/WindowGame.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/window/WindowBackends.h"
#include "platform/animation/Animation.h"
#include "platform/effects/Effects.h"
#include "platform/device/SdlDevice.h"
#include "platform/store/PrefsStore.h"

namespace app {

namespace {

// A stalled frame (a window being dragged) does not make the game leap further than this.
constexpr double kLongestStep = 0.25;

RunOptions runOptions(const PlayOptions& o) {
  RunOptions r;
  r.profile = o.profile;
  r.assets = o.assets;
  r.seed = o.seed;
  r.scene = o.scene;
  if (o.trace) r.trace.emplace(1, '-');
  return r;
}

std::unique_ptr<WindowBackends> backendsFor(const Window& window, WindowBackends*& keep) {
  auto backends = std::make_unique<WindowBackends>(window.width(), window.height());
  keep = backends.get();
  return backends;
}

}  // namespace

WindowGame::WindowGame(const PlayOptions& o, std::ostream& traceOut)
    : view_(o.window),
      game_(runOptions(o), traceOut, backendsFor(view_.window(), backends_)),
      screens_(backends_->adNetworks(), backends_->ratePopup()) {
  if (o.record) {
    recorder_.emplace(*o.record, o.seed, game_.world().get<platform::PrefsStore>());
    game_.setActionListener([this](const InputAction& a) { recorder_->action(a, game_.world().time().realtime()); });
  }
  // The device's facts open the session, so that a replay runs on the same device, and then the
  // networks learn that the player decides how each ad ends.
  InputAction facts;
  facts.kind = InputAction::Kind::Device;
  facts.arg = backends_->sdlDevice().facts();
  game_.inject(facts);
  game_.inject(AdScreens::playerDecides());
  game_.world().get<platform::Animation>().setPosing(true);  // the figures drawn are posed
  game_.world().get<platform::Effects>().setDrawing(true);  // and so are their effects
  platform::SdlDevice& device = backends_->sdlDevice();
  if (o.window.fullscreen) device.setWindowFullScreen(true);
  view_.window().setFullscreen(device.windowFullScreen());
}

bool WindowGame::frame(double realStep) {
  auto& world = game_.world();
  std::vector<InputAction> actions;
  screens_.follow();
  platform::SdlDevice& device = backends_->sdlDevice();
  const bool wasFullscreen = view_.window().fullscreen();
  const bool open = view_.poll(world, actions, &screens_);
  // F11 changes the player's window mode as the settings panel does; the window follows the device.
  if (view_.window().fullscreen() != wasFullscreen) device.setWindowFullScreen(view_.window().fullscreen());
  screens_.advance(realStep, actions);
  for (InputAction& a : actions) game_.inject(std::move(a));
  device.setController(view_.controller());
  if (recorder_) recorder_->frame(world.time().currentFrame() + 1, realStep);
  game_.frame(realStep);
  view_.window().setFullscreen(device.windowFullScreen());
  view_.render(world, &screens_);
  view_.present(device.vsync());
  return open && !game_.quitRequested();
}

void WindowGame::run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double step = 0;
  while (frame(step)) {
    if (int target = backends_->sdlDevice().targetFrameRate(); target > 0)
      std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / target));
    auto now = Clock::now();
    step = std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
    last = now;
  }
}

}  // namespace app
