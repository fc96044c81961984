/*
 * Plays a Game without a window, driven by an input script, by actions injected from outside, or
 * by both. The constructor reads the script, takes from it the seed, starting store and recorded
 * frame steps, builds the game with them and opens the first scene. In each frame the world's
 * input phase calls applyDue, which passes the actions that are due to apply, and apply carries
 * them out on the input, UI, device or scene objects. An action that names something the scene
 * lacks is traced as refused and the run goes on. After the world's frame, endFrame lets the
 * watcher and the frame callback see the result.
 */
#include "app/Runner.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/input/Input.h"
#include "platform/kit/BindingInput.h"
#include "platform/services/HeadlessAdNetworks.h"
#include "platform/ui/Ui.h"

namespace app {

using platform::World;

namespace {

// Reads a field value given in an input line: references are objects of the running scene, found
// by path at once; assets load from the world's asset folder.
class ScriptFieldReader : public platform::FieldReader {
public:
  explicit ScriptFieldReader(World& world) : world_(world) {}
  // The setter is called before this returns, since the scene is already loaded and there is
  // nothing to wait for. A path that is not found throws, and HeadlessGame::set turns that into a
  // refusal.
  void deferObject(const std::string& path, std::function<void(platform::GameObject&)> set) override {
    platform::GameObject* object = world_.findPath(path);
    if (!object) throw platform::FieldError(fmt::format("no object '{}'", path));
    set(*object);
  }
  void deferEvent(const platform::Json&, platform::EventList&) override {
    throw platform::FieldError("event lists cannot be set from an input file");
  }
  platform::Assets& assets() override { return world_.assets(); }

private:
  World& world_;
};

// A recording's seed wins over the command line's.
std::uint32_t seedOf(const std::vector<InputAction>& script, std::uint32_t fallback) {
  // The first seed line decides; further ones have no effect.
  for (const InputAction& a : script)
    if (a.kind == InputAction::Kind::Seed) return a.seed;
  return fallback;
}

// No store line means that the profile's own store is kept. A store line with an empty list is
// still a value and leads to an empty store.
std::optional<std::vector<Preset>> storeCopyOf(const std::vector<InputAction>& script) {
  for (const InputAction& a : script)
    if (a.kind == InputAction::Kind::Store) return a.store;
  return std::nullopt;
}

// The parser numbers frames from 0 without gaps, so the index in this list is the frame's number.
std::vector<double> recordedSteps(const std::vector<InputAction>& script) {
  std::vector<double> steps;
  for (const InputAction& a : script)
    if (a.kind == InputAction::Kind::Frame) steps.push_back(a.step);
  return steps;
}

GameOptions gameOptions(const RunOptions& o, const std::vector<InputAction>& script, std::ostream& traceOut) {
  GameOptions g;
  g.profile = o.profile;
  g.assets = o.assets;
  g.fps = o.fps;
  g.seed = seedOf(script, o.seed);
  g.traceUi = o.traceUi;
  g.presets = o.presets;
  g.requireProfile = o.requireProfile;
  g.startingStore = storeCopyOf(script);
  // Line by line, so that a run killed at any moment leaves whole lines and every store write
  // it traced.
  // Each line with its newline in one write, so a run killed at any moment leaves whole lines.
  if (o.trace)
    g.traceSink = [&traceOut](const std::string& line) {
      // The stream is captured by reference, so it must outlive the game.
      const std::string whole = line + '\n';
      traceOut.write(whole.data(), static_cast<std::streamsize>(whole.size())).flush();
    };
  if (o.echoErrors)
    g.errorListener = [](std::string_view kind, std::string_view details) {
      std::cerr << "schoolyard: " << kind << ": " << details << '\n';
    };
  return g;
}

}  // namespace

// Each initializer uses earlier ones: the steps and the options come from script_, the game needs
// the backends, and world_ refers into the game. The members must therefore be declared in this
// order. Without an input file the script is empty, and without given backends plain headless ones
// are made.
HeadlessGame::HeadlessGame(const RunOptions& o, std::ostream& traceOut, std::unique_ptr<HeadlessBackends> backends)
    : script_(o.input ? readInputScript(*o.input) : std::vector<InputAction>{}),
      recordedSteps_(recordedSteps(script_)),
      backends_(backends ? std::move(backends) : std::make_unique<HeadlessBackends>(o.audioOut)),
      game_(gameOptions(o, script_, traceOut), *backends_),
      world_(game_.world()) {
  // Set before the first scene opens, so that it is in place for the first frame.
  world_.setInputPhase([this] { applyDue(); });
  if (!o.watch.empty()) watcher_ = std::make_unique<Watcher>(world_, o.watch);
  if (o.sceneFile.empty())
    game_.openScene(o.scene);
  else
    game_.openSceneFile(o.sceneFile);
}

HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::quitRequested() const { return backends_->device().quitRequested(); }

void HeadlessGame::frame() {
  // This is the number of the frame about to run. Beyond the end of the recording no step is set
  // here, and the world's own timing applies.
  auto n = static_cast<std::size_t>(world_.time().currentFrame() + 1);
  if (n < recordedSteps_.size()) world_.time().setNextRealDelta(recordedSteps_[n]);
  world_.frame();
  endFrame();
}

// Takes the step from the caller and ignores recorded ones.
void HeadlessGame::frame(double realStep) {
  world_.time().setNextRealDelta(realStep);
  world_.frame();
  endFrame();
}

// The watcher goes first, so its output for the frame is done before the callback runs.
void HeadlessGame::endFrame() {
  if (watcher_) watcher_->endOfFrame();
  if (onFrame_) onFrame_();
}

// A recording sets its own length and the seconds are ignored. Otherwise the time is rounded to
// the nearest frame: 2.5 seconds at 60 frames a second is 150 frames. A request to quit is looked
// at between frames, so the frame in which it comes is completed.
void HeadlessGame::run(double seconds) {
  auto frames = recordedSteps_.empty() ? static_cast<std::int64_t>(std::llround(seconds * world_.time().fps()))
                                       : static_cast<std::int64_t>(recordedSteps_.size());
  for (std::int64_t i = 0; i < frames && !quitRequested(); ++i) frame();
}

// Scripted actions are taken in file order and not sorted: a line due at 5 seconds holds back a
// later line due at 2. Injected actions follow the scripted ones.
void HeadlessGame::applyDue() {
  // Absorbs rounding in the summed frame times, so that an action at 0.1 still runs when the clock
  // reads 0.09999999999.
  constexpr double kSlack = 1e-9;
  // Ends the key press made by focus. It comes before this call's actions, so a focus loss among
  // them keeps the key down until the next input phase.
  if (std::exchange(releaseBackKey_, false)) world_.get<platform::Input>().release("Escape");
  while (next_ < script_.size() && script_[next_].at <= world_.time().realtime() + kSlack) apply(script_[next_++]);
  // The list is emptied before the loop starts, so an action injected while these run waits for
  // the next input phase.
  for (const InputAction& action : std::exchange(injected_, {})) apply(action);
}

void HeadlessGame::refuse(const std::string& path, const std::string& reason) {
  world_.trace().emit("input", fmt::format("refused {} {}", path, reason));
}

// Losing the focus during a level pauses it, as the back key does there; elsewhere it changes nothing.
void HeadlessGame::focus(bool gained) {
  world_.trace().emit("input", fmt::format("focus {}", gained));
  // Only a loss in the Gameplay scene goes further; the trace line above is written in either
  // case.
  if (gained || world_.activeSceneName() != "Gameplay") return;
  world_.get<platform::Input>().press("Escape");
  // The release is left to the next applyDue, because a press and release in the same phase would
  // give the level no frame with the key held.
  releaseBackKey_ = true;
}

void HeadlessGame::apply(const InputAction& a) {
  // Told before the action is carried out, so the listener also gets actions that are then
  // refused.
  if (onAction_) onAction_(a);
  auto& input = world_.get<platform::Input>();
  auto& ui = world_.get<platform::Ui>();
  auto& bindings = world_.get<platform::BindingInput>();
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
      a.press ? bindings.pressKey(a.target) : bindings.releaseKey(a.target);
      break;
    case K::Pad:
      a.press ? bindings.pressPad(a.target) : bindings.releasePad(a.target);
      break;
    case K::VirtualKey:
      bindings.pressControl(a.target, a.press);
      break;
    case K::Axis:
      // The trace line comes before the effect, so whatever the action causes follows it in the
      // trace.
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
      backends_->device().applyFacts(a.arg);
      // The new facts may include another screen size, and the UI was given the old one when the
      // engine was set up.
      ui.setScreenSize(backends_->device().screenWidth(), backends_->device().screenHeight());
      break;
    case K::Ads:
      trace.emit("input", "ads " + a.arg.dump());
      backends_->adNetworks().applyFacts(a.arg);
      break;
    case K::Call:
      call(a);
      break;
    case K::Activate:
      activate(a);
      break;
    case K::Set:
      set(a);
      break;
    case K::Focus:
      focus(a.press);
      break;
    case K::Seed:
    case K::Store:
    case K::Frame:
      break;  // read before the run
  }
}

void HeadlessGame::call(const InputAction& a) {
  world_.trace().emit("input", fmt::format("call {} {} {}{}", a.target, a.component, a.method,
                                           a.arg.is_null() ? "" : " " + a.arg.dump()));
  platform::Component* component = componentAt(a.target, a.component);
  if (!component) return;
  // The type is known to exist here, because componentAt returns null for an unknown one.
  const platform::MethodInfo* method = world_.registry().find(a.component)->method(a.method);
  if (!method) return refuse(a.target, fmt::format("{} has no method {}", a.component, a.method));
  platform::Arg arg;
  using platform::ArgKind;
  const auto& j = a.arg;
  bool ok = true;
  // The JSON type must fit the declared argument: 3 is taken for an Int or a Float, but 3.0 only
  // for a Float. A method without an argument refuses anything but null.
  switch (method->arg) {
    case ArgKind::None: ok = j.is_null(); break;
    case ArgKind::Int: ok = j.is_number_integer(); if (ok) arg = j.get<int>(); break;
    case ArgKind::Float: ok = j.is_number(); if (ok) arg = j.get<float>(); break;
    case ArgKind::Bool: ok = j.is_boolean(); if (ok) arg = j.get<bool>(); break;
    case ArgKind::String: ok = j.is_string(); if (ok) arg = j.get<std::string>(); break;
    case ArgKind::Object:
      // An object is given by its path and looked up at once; with null or no argument, arg keeps
      // its initial state.
      ok = j.is_null() || j.is_string();
      if (ok && j.is_string()) arg = platform::Ref<platform::GameObject>(world_.findPath(j.get<std::string>()));
      break;
  }
  if (!ok) return refuse(a.target, fmt::format("{}.{} takes another argument", a.component, a.method));
  world_.guard(*component, a.method, [&] { method->call(*component, arg); });
}

void HeadlessGame::activate(const InputAction& a) {
  world_.trace().emit("input", fmt::format("activate {} {}", a.target, a.press));
  platform::GameObject* object = world_.findPath(a.target);
  if (!object) return refuse(a.target, "not found");
  object->setActive(a.press);
}

// Finds a component for call and set. On failure it has already traced the refusal, so the callers
// just return.
platform::Component* HeadlessGame::componentAt(const std::string& path, const std::string& typeName) {
  platform::GameObject* object = world_.findPath(path);
  if (!object) {
    refuse(path, "not found");
    return nullptr;
  }
  const platform::TypeInfo* type = world_.registry().find(typeName);
  if (!type) {
    refuse(path, fmt::format("unknown component type {}", typeName));
    return nullptr;
  }
  platform::Component* found = nullptr;
  for (auto& c : object->components())
    if (std::type_index(typeid(*c)) == type->type) found = c.get();
  if (!found) refuse(path, fmt::format("has no {}", typeName));
  return found;
}

void HeadlessGame::set(const InputAction& a) {
  world_.trace().emit("input", fmt::format("set {} {} {} {}", a.target, a.component, a.field, a.arg.dump()));
  platform::Component* component = componentAt(a.target, a.component);
  if (!component) return;
  const platform::FieldInfo* field = world_.registry().find(a.component)->field(a.field);
  // Set lines of a script passed this test when they were parsed, but an injected action need not
  // have come through the parser.
  if (!field) return refuse(a.target, fmt::format("{} has no field {}", a.component, a.field));
  ScriptFieldReader reader(world_);
  try {
    field->read(*component, a.arg, reader);
    // Tells the component that its fields have changed, and runs only if the value was read
    // without an error.
    component->onFieldsWritten();
  } catch (const platform::FieldError& e) {
    refuse(a.target, fmt::format("{}.{}: {}", a.component, a.field, e.what()));
  }
}

}  // namespace app
