#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyList.h"
#include "platform/core/JsonFileCache.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace platform {

class Registry;

// A scene of the build list: its index, name and file (relative to the asset folder).
struct SceneEntry {
  std::string name;
  std::string file;
};

// An asynchronous scene load: progress below 1 until done; the switch follows at the end of the
// frame in which it reports done.
struct SceneLoadOp {
  float progress = 0;
  bool done = false;
};

// The running game: scenes and their objects, the frame loop, time, sequences and services.
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Trace& trace() { return trace_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Registry& registry() const { return *registry_; }
  void setRegistry(Registry& registry) { registry_ = &registry; }

  // Services: one instance a type, owned by the world; providing a type twice is an error.
  template <class T>
  T& provide(std::unique_ptr<T> service) {
    if (services_.count(typeid(T))) throw std::logic_error(std::string("service provided twice: ") + typeid(T).name());
    T& ref = *service;
    if constexpr (std::is_base_of_v<Subsystem, T>) subsystems_.push_back(&ref);
    services_[typeid(T)] = std::shared_ptr<void>(std::move(service));
    return ref;
  }
  // Makes a provided service reachable also as the interface `As` it implements.
  template <class As, class T>
  void alias(T& service) {
    static_assert(std::is_base_of_v<As, T>);
    services_[typeid(As)] = std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<As*>(&service));
  }
  template <class T>
  T* find() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // The service of type T; a Fault when the world has none.
  template <class T>
  T& get() const {
    if (T* s = find<T>()) return *s;
    throw Fault("", std::string("no service ") + typeid(T).name());
  }

  // --- objects ---
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of `original` named "<name>(Clone)", under `parent` or at the scene root.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Puts an object built from a scene file (buildScene's) under `parent` or at the scene root,
  // and runs its hooks as a new copy's.
  GameObject& adopt(std::unique_ptr<GameObject> object, GameObject* parent);
  // Destroyed at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Moves the object's root to the roots that survive scene loads.
  void keepAcrossLoads(GameObject& object);
  // First active object with this name / tag, in the scene then among the kept objects.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // An object by its path from the scene root, inactive ones included; kept objects by the path
  // they had in their scene.
  GameObject* findPath(std::string_view path) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& keptRoots() const { return kept_; }

  // --- scenes ---
  void setAssetRoot(std::filesystem::path root) { assets_.setRoot(std::move(root)); }
  const std::filesystem::path& assetRoot() const { return assets_.root(); }
  Assets& assets() { return assets_; }
  // The scene and included files parsed so far, for the scene builder.
  JsonFileCache& parsedFiles() { return parsedFiles_; }
  void setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  // Frames an asynchronous load takes until it reports done (at least 2).
  void setAsyncLoadFrames(int frames) { asyncFrames_ = frames < 2 ? 2 : frames; }
  int activeSceneIndex() const { return sceneIndex_; }
  const std::string& activeSceneName() const { return sceneName_; }
  // Loads switch at the end of the frame; a later request replaces a pending one.
  void loadScene(int index);
  void loadScene(std::string_view name);
  std::shared_ptr<const SceneLoadOp> loadSceneAsync(int index);
  std::shared_ptr<const SceneLoadOp> loadSceneAsync(std::string_view name);
  // Loads a scene now, outside the frame loop (the first scene of a run, and tests). A scene file
  // that does not load throws its SceneFileError (not logged) and leaves the running scene as it was.
  // Inside the frame loop, where objects still in use would be freed, it is a Fault and nothing
  // switches.
  void openScene(int index);

  // --- frame loop ---
  void setFps(double fps) { time_.setFps(fps); }
  // Called in each frame's input phase, after the subsystems' beginFrame.
  void setInputPhase(std::function<void()> phase) { inputPhase_ = std::move(phase); }
  void frame();
  void runFrames(int count);

  // Runs `fn` as step `step` of `component`: a fault or an error stops only that step, is
  // reported, and the frame goes on.
  template <class F>
  void guard(const Component& component, std::string_view step, F&& fn) {
    try {
      fn();
    } catch (...) {
      reportFault(component, step, std::current_exception());
    }
  }
  // Runs `hook(component)` as step `step` on each active, enabled component of `object`, guarded;
  // components a hook adds meanwhile wait for the next notification. For input (pointer events):
  // it comes before the start phase, so it reaches also a component shown in the previous frame,
  // which starts after it.
  template <class Hook>
  void notify(GameObject& object, std::string_view step, Hook&& hook) {
    notifyWhere(object, step, hook, false);
  }
  // The same for components that have started: the notifications of the frame's later phases
  // (contacts, the IK pass), which reach a component switched on mid-frame only after its start
  // in the next frame.
  template <class Hook>
  void notifyStarted(GameObject& object, std::string_view step, Hook&& hook) {
    notifyWhere(object, step, hook, true);
  }
  // Runs `fn` as phase `phase` of a subsystem, guarded as a hook is.
  template <class F>
  void guard(const Subsystem& subsystem, std::string_view phase, F&& fn) {
    try {
      fn();
    } catch (...) {
      reportFault(subsystem, phase, std::current_exception());
    }
  }
  void reportFault(const Component& component, std::string_view step, std::exception_ptr error);
  void reportFault(const Subsystem& subsystem, std::string_view phase, std::exception_ptr error);
  void reportFault(std::string_view where, std::string_view what);
  int faultCount() const { return faults_; }

  // --- sequences (through Component) ---
  SequenceHandle startSequence(Component& owner, Sequence sequence, std::string_view name);
  void stopSequence(SequenceHandle handle);
  void stopSequences(const Component& owner);

  // --- bookkeeping used by GameObject ---
  bool isInstalledRoot(const GameObject& root) const { return root.installed_; }
  bool isKeptRoot(const GameObject& root) const;
  std::uint32_t rootIndex(const GameObject& root) const;
  // Counts the changes that shift objects' places in the hierarchy (removals and moves).
  std::uint64_t layoutCount() const { return layout_; }
  std::uint64_t moveCount() const { return moves_; }
  void markLayoutChanged() { ++layout_; }
  void markMoved() {
    ++layout_;
    ++moves_;
  }
  std::uint64_t countAttach() { return ++attaches_; }
  // Counts the changes of objects' layers, for services that check layers only after one.
  std::uint64_t layerChanges() const { return layerChanges_; }
  void markLayerChanged() { ++layerChanges_; }
  // Records a component's announced activity and keeps the hook lists in step with it.
  void setComponentActive(Component& component, bool active);
  std::unique_ptr<GameObject> takeRoot(GameObject& root);
  void adoptRoot(std::unique_ptr<GameObject> root);
  void traceActive(const GameObject& object) const;

private:
  struct Running;
  struct PendingLoad {
    int index = -1;
    std::string requested;
    std::shared_ptr<SceneLoadOp> op;
  };

  // Adds an object under `parent`, or as a root of the running scene.
  GameObject& place(std::unique_ptr<GameObject> object, GameObject* parent);
  int indexOf(std::string_view name) const;
  void requestLoad(int index, std::string requested, bool async);
  // A scene that does not load switches nothing: it is reported, or with `rethrow` its error is
  // passed on to the caller.
  void switchScene(int index, bool rethrow = false);
  void unloadScene();
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);
  void flushDestroys();
  void numberRoots() const;
  template <class Phase>
  void forEachSubsystem(std::string_view phase, Phase call);
  void start(Component& component);
  void runStarts();
  void resumeSequences();
  bool due(const Running& r) const;
  template <class Hook>
  void forEachStarted(HierarchyList<Component>& list, std::string_view step, Hook hook);
  template <class Hook>
  void notifyWhere(GameObject& object, std::string_view step, Hook& hook, bool startedOnly) {
    std::vector<Component*> components;
    for (auto& c : object.components()) components.push_back(c.get());
    for (Component* c : components)
      if (c->isActiveAndEnabled() && (c->started_ || !startedOnly)) guard(*c, step, [&] { hook(*c); });
  }

  Time time_;
  Trace trace_{time_};
  Log log_{trace_};
  Random random_;
  Registry* registry_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<Subsystem*> subsystems_;
  std::function<void()> inputPhase_;
  bool inFrame_ = false;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> kept_;
  // The started, active components whose type has each frame hook, and the active ones that wait
  // for their start; all in hierarchy order.
  HierarchyList<Component> physicsSteppers_{*this};
  HierarchyList<Component> framers_{*this};
  HierarchyList<Component> lateFramers_{*this};
  HierarchyList<Component> guiPassers_{*this};
  HierarchyList<Component> waiting_{*this};
  std::uint64_t layout_ = 1;
  std::uint64_t moves_ = 0;
  std::uint64_t attaches_ = 0;
  std::uint64_t layerChanges_ = 0;
  mutable std::uint64_t rootsNumberedAt_ = 0;
  std::vector<Ref<GameObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;

  Assets assets_;
  JsonFileCache parsedFiles_;
  std::vector<SceneEntry> buildList_;
  int sceneIndex_ = -1;
  std::string sceneName_;
  int asyncFrames_ = 4;
  PendingLoad pending_;
  bool loadPending_ = false;

  std::vector<std::unique_ptr<Running>> sequences_;
  std::uint64_t nextSequenceId_ = 1;
  int faults_ = 0;
};

}  // namespace platform
