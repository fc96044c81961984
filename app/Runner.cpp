#include "app/Runner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/GameTypes.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/Settings.h"
#include "platform/input/Input.h"
#include "platform/kit/KitTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/services/HeadlessAdNetworks.h"
#include "platform/services/HeadlessAnalytics.h"
#include "platform/services/HeadlessMoreAppsPage.h"
#include "platform/services/HeadlessRatePopup.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTypes.h"

namespace app {

using platform::World;

Preset parsePreset(const std::string& text) {
  std::size_t eq = text.find('='), colon = text.find(':', eq == std::string::npos ? 0 : eq);
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
    throw std::invalid_argument(fmt::format("--set '{}': expected KEY=TYPE:VALUE", text));
  Preset p{text.substr(0, eq), text.substr(eq + 1, colon - eq - 1), text.substr(colon + 1)};
  try {
    std::size_t used = 0;
    if (p.type == "int") {
      (void)std::stoi(p.value, &used);
    } else if (p.type == "float") {
      (void)std::stof(p.value, &used);
    } else if (p.type == "string") {
      used = p.value.size();
    } else {
      throw std::invalid_argument(fmt::format("--set '{}': TYPE must be int, float or string", text));
    }
    if (used != p.value.size()) throw std::out_of_range("trailing characters");
  } catch (const std::logic_error& e) {
    if (dynamic_cast<const std::invalid_argument*>(&e) && std::string(e.what()).rfind("--set", 0) == 0) throw;
    throw std::invalid_argument(fmt::format("--set '{}': '{}' is not a valid {}", text, p.value, p.type));
  }
  return p;
}

std::filesystem::path defaultProfileDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "schoolyard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "schoolyard";
  return std::filesystem::current_path() / "schoolyard-profile";
}

std::filesystem::path assetDir() {
  if (const char* env = std::getenv("SCHOOLYARD_ASSETS"); env && *env) return env;
  return SCHOOLYARD_SOURCE_ASSETS;
}

void registerPlatformTypes(platform::Registry& r) {
  platform::registerCoreTypes(r);
  platform::registerUiTypes(r);
  platform::registerAudioTypes(r);
  platform::registerPhysicsTypes(r);
  platform::registerAnimationTypes(r);
  platform::registerKitTypes(r);
}

void registerAllTypes(platform::Registry& r) {
  registerPlatformTypes(r);
  registerGameTypes(r);
}

namespace {

void applyPreset(platform::PrefsStore& store, const Preset& p) {
  if (p.type == "int")
    store.setInt(p.key, std::stoi(p.value));
  else if (p.type == "float")
    store.setFloat(p.key, std::stof(p.value));
  else
    store.setString(p.key, p.value);
}

}  // namespace

HeadlessGame::HeadlessGame(const RunOptions& o, std::ostream& traceOut) {
  if (o.input) script_ = readInputScript(*o.input);
  registerAllTypes(platform::Registry::global());
  world_.setFps(o.fps);
  world_.random().seed(o.seed);
  world_.setAssetRoot(o.assets);
  world_.setBuildList({{"Splash", "scenes/Splash.json"}, {"MainMenu", "scenes/MainMenu.json"},
                       {"Gameplay", "scenes/Gameplay.json"}});
  if (o.trace) world_.trace().setSink([&traceOut](const std::string& line) { traceOut << line << '\n'; });
  world_.trace().setUiEvents(o.traceUi);

  auto& store = world_.provide(platform::PrefsStore::open(o.profile, [this](const std::string& e) { world_.log().error(e); }));
  for (const Preset& p : o.presets) applyPreset(store, p);
  store.setListener(
      [this](const std::string& key, std::string_view type, const std::string& value) {
        world_.trace().emit("prefs set", fmt::format("{} {} {}", key, type, value));
      },
      [this](const std::string& key) { world_.trace().emit("prefs delete", key); });

  installGameServices(world_);
  world_.provide(std::make_unique<platform::Settings>(o.assets / "settings.json"));
  auto& device = world_.provide(std::make_unique<platform::HeadlessDevice>(world_, o.profile));
  world_.alias<platform::Device>(device);
  auto& analytics = world_.provide(std::make_unique<platform::HeadlessAnalytics>(o.profile, world_.trace()));
  world_.alias<platform::AnalyticsService>(analytics);
  auto& adNetworks = world_.provide(std::make_unique<platform::HeadlessAdNetworks>(world_));
  world_.alias<platform::AdNetworks>(adNetworks);
  auto& ratePopup = world_.provide(std::make_unique<platform::HeadlessRatePopup>(world_.trace()));
  world_.alias<platform::RatePopup>(ratePopup);
  auto& moreApps = world_.provide(std::make_unique<platform::HeadlessMoreAppsPage>(
      [this] { return std::vector<std::string>{world_.get<platform::Settings>().get("moreAppsLink")}; }, world_.trace()));
  world_.alias<platform::MoreAppsPage>(moreApps);
  world_.provide(std::make_unique<platform::Input>());
  auto& ui = world_.provide(std::make_unique<platform::Ui>(world_));
  ui.setScreenSize(device.screenWidth(), device.screenHeight());
  world_.provide(std::make_unique<platform::Audio>(world_));
  auto& physics = world_.provide(std::make_unique<platform::Physics>(world_));
  world_.provide(std::make_unique<platform::Animation>(world_));
  // A press that no UI rectangle takes reaches the 3D scene under the pointer.
  ui.setPointerFallback([&physics, &ui](platform::Ui::PointerPhase phase, platform::Vec2 at) {
    auto [w, h] = ui.screenSize();
    using P = platform::Ui::PointerPhase;
    if (phase == P::Down) physics.pointerDown(at, w, h);
    if (phase == P::Drag) physics.pointerDrag(at, w, h);
    if (phase == P::Up) physics.pointerUp(at, w, h);
  });
  world_.setInputPhase([this] { applyDue(); });
  if (o.sceneFile.empty()) {
    world_.openScene(o.scene);
  } else {
    auto scenes = world_.buildList();
    scenes.push_back({std::filesystem::path(o.sceneFile).stem().string(), o.sceneFile});
    world_.setBuildList(std::move(scenes));
    world_.openScene(static_cast<int>(world_.buildList().size()) - 1);
  }
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::quitRequested() const { return world_.get<platform::HeadlessDevice>().quitRequested(); }

void HeadlessGame::frame() { world_.frame(); }

void HeadlessGame::run(double seconds) {
  auto frames = static_cast<std::int64_t>(std::llround(seconds * world_.time().fps()));
  for (std::int64_t i = 0; i < frames && !quitRequested(); ++i) frame();
}

void HeadlessGame::applyDue() {
  constexpr double kSlack = 1e-9;
  while (next_ < script_.size() && script_[next_].at <= world_.time().realtime() + kSlack) apply(script_[next_++]);
  for (const InputAction& action : std::exchange(injected_, {})) apply(action);
}

void HeadlessGame::refuse(const std::string& path, const std::string& reason) {
  world_.trace().emit("input", fmt::format("refused {} {}", path, reason));
}

void HeadlessGame::apply(const InputAction& a) {
  auto& input = world_.get<platform::Input>();
  auto& ui = world_.get<platform::Ui>();
  auto& trace = world_.trace();
  using K = InputAction::Kind;
  switch (a.kind) {
    case K::Tap: {
      trace.emit("input", "tap " + a.target);
      platform::GameObject* target = world_.findPath(a.target);
      if (!target)
        refuse(a.target, "not found");
      else
        ui.tap(*target);
      break;
    }
    case K::Key:
      trace.emit("input", fmt::format("key {} {}", a.target, a.press ? "press" : "release"));
      a.press ? input.press(a.target) : input.release(a.target);
      break;
    case K::VirtualKey:
      trace.emit("input", fmt::format("vkey {} {}", a.target, a.press ? "press" : "release"));
      a.press ? input.pressVirtual(a.target) : input.releaseVirtual(a.target);
      break;
    case K::Axis:
      trace.emit("input", fmt::format("axis {} {}", a.target, platform::formatNumber(a.value)));
      input.setAxis(a.target, a.value);
      break;
    case K::Pointer: {
      trace.emit("input", fmt::format("pointer {} {} {}", a.target, platform::formatNumber(a.x), platform::formatNumber(a.y)));
      platform::Vec2 at{a.x, a.y};
      if (a.target == "down")
        ui.pointerDown(at);
      else if (a.target == "drag")
        ui.pointerDrag(at);
      else
        ui.pointerUp(at);
      break;
    }
    case K::Device:
      trace.emit("input", "device " + a.arg.dump());
      world_.get<platform::HeadlessDevice>().applyFacts(a.arg);
      break;
    case K::Ads:
      trace.emit("input", "ads " + a.arg.dump());
      world_.get<platform::HeadlessAdNetworks>().applyFacts(a.arg);
      break;
    case K::Call:
      call(a);
      break;
  }
}

void HeadlessGame::call(const InputAction& a) {
  world_.trace().emit("input", fmt::format("call {} {} {}{}", a.target, a.component, a.method,
                                           a.arg.is_null() ? "" : " " + a.arg.dump()));
  platform::GameObject* object = world_.findPath(a.target);
  if (!object) return refuse(a.target, "not found");
  const platform::TypeInfo* type = world_.registry().find(a.component);
  if (!type) return refuse(a.target, fmt::format("unknown component type {}", a.component));
  platform::Component* component = nullptr;
  for (auto& c : object->components())
    if (std::type_index(typeid(*c)) == type->type) component = c.get();
  if (!component) return refuse(a.target, fmt::format("has no {}", a.component));
  const platform::MethodInfo* method = type->method(a.method);
  if (!method) return refuse(a.target, fmt::format("{} has no method {}", a.component, a.method));
  platform::Arg arg;
  using platform::ArgKind;
  const auto& j = a.arg;
  bool ok = true;
  switch (method->arg) {
    case ArgKind::None: ok = j.is_null(); break;
    case ArgKind::Int: ok = j.is_number_integer(); if (ok) arg = j.get<int>(); break;
    case ArgKind::Float: ok = j.is_number(); if (ok) arg = j.get<float>(); break;
    case ArgKind::Bool: ok = j.is_boolean(); if (ok) arg = j.get<bool>(); break;
    case ArgKind::String: ok = j.is_string(); if (ok) arg = j.get<std::string>(); break;
    case ArgKind::Object:
      ok = j.is_null() || j.is_string();
      if (ok && j.is_string()) arg = platform::Ref<platform::GameObject>(world_.findPath(j.get<std::string>()));
      break;
  }
  if (!ok) return refuse(a.target, fmt::format("{}.{} takes another argument", a.component, a.method));
  world_.guard(*component, a.method, [&] { method->call(*component, arg); });
}

}  // namespace app
