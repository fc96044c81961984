/*
 * Runs the game frame by frame and owns its objects, services and sequences. Each frame passes
 * through input, starts, physics steps, frame hooks, sequences, animation, late hooks and GUI, and
 * only then frees what was queued for destruction and carries out a due scene switch. Component
 * activity is recorded in hook lists, so a phase visits only the started components that take part
 * in it. Component hooks, sequences and subsystem phases run through guard, which turns an
 * exception into a counted fault and lets the frame go on.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/core/Graphics.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneFile.h"

namespace platform {

namespace {

// The message of a caught error; a Fault may name the step it happened in.
std::string describe(std::exception_ptr error, std::string& where) {
  try {
    std::rethrow_exception(error);
  } catch (const Fault& f) {
    // The caller's step name stays in place unless the Fault carries its own.
    if (!f.where().empty()) where = f.where();
    return f.what();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Visits depth first, a parent before its children, and ends the whole walk as soon as `visit`
// returns true; the searches below rely on this to return the first match in hierarchy order.
template <class Visit>
bool walk(const std::vector<std::unique_ptr<GameObject>>& roots, Visit&& visit) {
  for (auto& root : roots) {
    if (visit(*root)) return true;
    if (walk(root->children(), visit)) return true;
  }
  return false;
}
}  // namespace

bool hierarchyBefore(const Component& a, const Component& b) {
  const GameObject& oa = a.gameObject();
  const GameObject& ob = b.gameObject();
  if (&oa != &ob) return oa.orderKey() < ob.orderKey();
  // On the same object the order is that of its component list. Testing `b` first makes a
  // component compared with itself give false, as a strict ordering requires.
  for (const auto& c : oa.components()) {
    if (c.get() == &b) return false;
    if (c.get() == &a) return true;
  }
  return false;
}

std::uint64_t hierarchyMoves(const World& world) { return world.moveCount(); }

// A started sequence. `owner` may be used only while `ownerLive` has not expired, and `stopped`
// only marks the entry: resumeSequences destroys the coroutine and drops the entry at the end of
// its pass.
struct World::Running {
  std::uint64_t id;
  Sequence::Handle handle;
  Component* owner;
  std::weak_ptr<const void> ownerLive;
  std::string name;
  bool stopped = false;
};

World::World() : registry_(&Registry::global()) {
  time_.bindTrace(&trace_);
  provide(std::make_unique<Graphics>(*this));
}

World::~World() {
  // Releasing a Sequence leaves its coroutine to the world, so it must be destroyed by hand. Doing
  // it in the destructor's body means the objects and services that its locals may refer to still
  // exist, as members are destroyed afterwards.
  for (auto& r : sequences_) r->handle.destroy();
  sequences_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::place(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject& ref = *object;
  if (parent) {
    object->parent_ = parent;
    // The index is the child count before the insertion: the third child gets 2.
    object->siblingIndex_ = static_cast<std::uint32_t>(parent->children_.size());
    parent->children_.push_back(std::move(object));
  } else {
    adoptRoot(std::move(object));
  }
  return ref;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  return place(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

std::unique_ptr<GameObject> World::takeRoot(GameObject& root) {
  for (auto* list : {&roots_, &kept_}) {
    auto it = std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == &root; });
    if (it != list->end()) {
      std::unique_ptr<GameObject> out = std::move(*it);
      list->erase(it);
      // Removing a root shifts the ones after it: without the first of three, the second still
      // holds index 1 until numberRoots sees the new count and gives it 0.
      markLayoutChanged();
      return out;
    }
  }
  throw Fault("", fmt::format("{} is not a root of the running world", root.name()));
}

void World::adoptRoot(std::unique_ptr<GameObject> root) {
  root->installed_ = true;
  // Appending shifts no other root and the new index is right at once, so the layout count stays
  // as it is.
  root->siblingIndex_ = static_cast<std::uint32_t>(roots_.size());
  roots_.push_back(std::move(root));
}

bool World::isKeptRoot(const GameObject& root) const {
  return std::any_of(kept_.begin(), kept_.end(), [&](auto& k) { return k.get() == &root; });
}

std::uint32_t World::rootIndex(const GameObject& root) const {
  numberRoots();
  return root.siblingIndex_;
}

void World::numberRoots() const {
  // Renumbers only when the layout count has changed since the last time. The counts begin at 1
  // and 0, so the first call does number. Scene roots and kept roots are each numbered from 0, so
  // an index alone does not tell which list a root is in.
  if (rootsNumberedAt_ == layout_) return;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
  for (std::size_t i = 0; i < kept_.size(); ++i) kept_[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
  rootsNumberedAt_ = layout_;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = registry().clone(original, *this);
  copy->setName(original.name() + "(Clone)");
  GameObject& ref = place(std::move(copy), parent);
  trace_.emit("created", ref.path());
  // Comes last so that the hooks it runs find the copy already named and in its place in the
  // hierarchy.
  ref.announceActivity();
  return ref;
}

GameObject& World::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject& ref = place(std::move(object), parent);
  ref.announceActivity();
  return ref;
}

void World::destroy(GameObject& object) {
  // The flag keeps an object from being queued twice, and hides it from the find functions at once
  // although it is freed only at the next flush.
  if (object.destroying_) return;
  object.destroying_ = true;
  doomedObjects_.emplace_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  doomedComponents_.emplace_back(&component);
}

void World::keepAcrossLoads(GameObject& object) {
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  if (std::any_of(kept_.begin(), kept_.end(), [&](auto& k) { return k.get() == root; })) return;
  std::unique_ptr<GameObject> owned = takeRoot(*root);
  // Paths are recorded for the whole subtree while it is detached from both lists; findPath later
  // matches kept objects by them.
  std::function<void(GameObject&)> remember = [&](GameObject& o) {
    o.scenePath_ = o.path();
    for (auto& c : o.children()) remember(*c);
  };
  remember(*owned);
  kept_.push_back(std::move(owned));
  markMoved();
}

GameObject* World::find(std::string_view name) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) {
    if (o.name() == name && !o.destroying_ && o.activeInHierarchy()) found = &o;
    return found != nullptr;
  };
  // Kept objects are searched only when the scene has no match.
  if (!walk(roots_, visit)) walk(kept_, visit);
  return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) {
    if (o.tag() == tag && !o.destroying_ && o.activeInHierarchy()) found = &o;
    return found != nullptr;
  };
  if (!walk(roots_, visit)) walk(kept_, visit);
  return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto visit = [&](GameObject& o) {
    if (o.tag() == tag && !o.destroying_ && o.activeInHierarchy()) out.push_back(&o);
    return false;
  };
  walk(roots_, visit);
  walk(kept_, visit);
  return out;
}

GameObject* World::findPath(std::string_view path) const {
  // For "Canvas/Panel/Button" the head is "Canvas" and the rest "Panel/Button"; without a slash
  // the head is the whole path and the rest is empty. The first live scene root named like the
  // head settles the result, even when the rest is not found below it, and kept objects are then
  // not tried.
  std::string_view head = path.substr(0, path.find('/'));
  std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view();
  for (auto& root : roots_)
    if (root->name() == head && !root->destroying_) return rest.empty() ? root.get() : root->findChild(rest);
  GameObject* found = nullptr;
  walk(kept_, [&](GameObject& o) {
    if (o.scenePath() == path && !o.destroying_) found = &o;
    return found != nullptr;
  });
  return found;
}

void World::traceActive(const GameObject& object) const {
  if (trace_.uiOn()) trace_.emit("active", fmt::format("{} {}", object.path(), object.activeSelf()));
}

// ---------------------------------------------------------------- destruction

void World::destroyNow(GameObject& object) {
  // Set here as well because unloadScene comes here without going through destroy.
  object.destroying_ = true;
  object.announceDisabled();
  std::vector<Component*> all;
  object.collectComponents(all);
  // Components that never woke get no onDestroyed.
  for (Component* c : all)
    if (c->awoken_) guard(*c, "onDestroyed", [c] { c->onDestroyed(); });
  // The whole subtree is expired before any of it is freed, and only after the last hook, so the
  // hooks above still ran on unexpired objects.
  std::function<void(GameObject&)> expire = [&](GameObject& o) {
    for (auto& c : o.components_) c->expire();
    o.expire();
    for (auto& child : o.children_) expire(*child);
  };
  expire(object);
  if (object.parent_)
    object.parent_->detach(object);  // the returned owner frees the subtree
  else
    takeRoot(object);
}

void World::destroyNow(Component& component) {
  if (component.active_) {
    // Leaves the hook lists before onDisabled runs, so no later phase can reach the component once
    // it is erased below.
    setComponentActive(component, false);
    guard(component, "onDisabled", [&] { component.onDisabled(); });
  }
  if (component.awoken_) guard(component, "onDestroyed", [&] { component.onDestroyed(); });
  component.expire();
  auto& list = component.owner_->components_;
  list.erase(std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }));
}

void World::flushDestroys() {
  // Hooks run here may destroy more, so this repeats until both queues are empty. Each round moves
  // a queue to a local first, since a hook that adds to it would otherwise upset the loop over it.
  // If a parent and its child are both queued, freeing the parent takes the child along, and the
  // child's reference then gives null and is skipped.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyNow(*c);
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) {
        trace_.emit("destroyed", o->path());
        destroyNow(*o);
      }
  }
}

// ---------------------------------------------------------------- faults

void World::reportFault(const Component& component, std::string_view step, std::exception_ptr error) {
  std::string where(step);
  std::string what = describe(error, where);
  std::string path = component.owner_ ? component.owner_->path() : "?";
  reportFault(fmt::format("{} {} {}", path, component.typeName(), where), what);
}

void World::reportFault(const Subsystem& subsystem, std::string_view phase, std::exception_ptr error) {
  std::string where(phase);
  std::string what = describe(error, where);
  reportFault(fmt::format("{} {}", typeNameOf(typeid(subsystem)), where), what);
}

void World::reportFault(std::string_view where, std::string_view what) {
  // Counted whether or not a trace sink is set.
  ++faults_;
  trace_.emit("fault", fmt::format("{}: {}", where, what));
}

// ---------------------------------------------------------------- scenes

int World::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

void World::requestLoad(int index, std::string requested, bool async) {
  trace_.emit("scene load", fmt::format("{} {}", requested, async ? "async" : "sync"));
  // A name not in the build list arrives as -1 from indexOf and fails here too. The request has
  // been traced by then, but a load already pending is left untouched.
  if (index < 0 || index >= static_cast<int>(buildList_.size()))
    throw Fault("", fmt::format("no scene {} in the build list", requested));
  // A null op marks a synchronous load, which is due at the end of the frame. Replacing a pending
  // asynchronous load also ends the progress of the op handed out for it, as only the pending one
  // is advanced.
  pending_ = PendingLoad{index, std::move(requested), async ? std::make_shared<SceneLoadOp>() : nullptr};
  loadPending_ = true;
}

void World::loadScene(int index) { requestLoad(index, std::to_string(index), false); }
void World::loadScene(std::string_view name) { requestLoad(indexOf(name), std::string(name), false); }

std::shared_ptr<const SceneLoadOp> World::loadSceneAsync(int index) {
  requestLoad(index, std::to_string(index), true);
  return pending_.op;
}

std::shared_ptr<const SceneLoadOp> World::loadSceneAsync(std::string_view name) {
  requestLoad(indexOf(name), std::string(name), true);
  return pending_.op;
}

void World::openScene(int index) {
  if (inFrame_)
    throw Fault("", fmt::format("openScene({}) inside the frame loop frees objects still in use: use loadScene, which "
                                "switches at the frame's end",
                                index));
  if (index < 0 || index >= static_cast<int>(buildList_.size()))
    throw Fault("", fmt::format("no scene {} in the build list", index));
  switchScene(index, true);
}

void World::unloadScene() {
  while (!roots_.empty()) destroyNow(*roots_.front());
  flushDestroys();
}

void World::switchScene(int index, bool rethrow) {
  const SceneEntry& entry = buildList_[index];
  std::vector<std::unique_ptr<GameObject>> built;
  // The new scene is built in full before the old one is unloaded, which is what lets a bad file
  // leave the running scene intact.
  try {
    built = buildScene(*this, entry.file);
  } catch (const SceneFileError& e) {
    if (rethrow) throw;
    log_.error(fmt::format("scene {} {} not loaded: {}", index, entry.name, e.what()));
    return;
  }
  unloadScene();
  sceneIndex_ = index;
  sceneName_ = entry.name;
  trace_.emit("scene start", fmt::format("{} {}", index, entry.name));
  // Waking may move roots (kept across loads) or add some: wake the ones this scene brought.
  std::vector<Ref<GameObject>> brought;
  // All roots are adopted before any is woken, so a waking object can find objects under the other
  // roots.
  for (auto& root : built) {
    brought.emplace_back(root.get());
    adoptRoot(std::move(root));
  }
  for (auto& root : brought)
    if (GameObject* r = root.get()) r->announceActivity();
  // The scene's objects are awake by now but not started: their onStart waits for runStarts in the
  // next frame.
  forEachSubsystem("sceneStarted", [](Subsystem& s) { s.sceneStarted(); });
}

// ---------------------------------------------------------------- frame loop

void World::setComponentActive(Component& c, bool active) {
  c.active_ = active;
  const std::pair<std::uint8_t, HierarchyList<Component>*> lists[] = {
      {kPhysicsStepHook, &physicsSteppers_}, {kFrameHook, &framers_}, {kLateFrameHook, &lateFramers_},
      {kGuiPassHook, &guiPassers_}};
  // An inactive component is in no list, an active one not yet started is only in the waiting
  // list, and an active started one is in the list of each hook its type has. Switching a started
  // component off and on therefore puts it straight back, without a second onStart.
  if (!active) {
    waiting_.erase(c);
    for (auto [hook, list] : lists)
      if (c.frameHooks_ & hook) list->erase(c);
  } else if (!c.started_) {
    waiting_.insert(c);
  } else {
    for (auto [hook, list] : lists)
      if (c.frameHooks_ & hook) list->insert(c);
  }
}

template <class Hook>
void World::forEachStarted(HierarchyList<Component>& list, std::string_view step, Hook hook) {
  list.forEach([&](Component& c) { guard(c, step, [&] { hook(c); }); });
}

void World::start(Component& c) {
  // Set first so that setComponentActive files the component under its hooks instead of as
  // waiting. Both steps precede onStart, so a component that disables itself there is taken out
  // again, and one that throws is not started twice.
  c.started_ = true;
  setComponentActive(c, true);
  guard(c, "onStart", [&c] { c.onStart(); });
}

void World::runStarts() {
  // Components that become active during a pass start in it when they come later in hierarchy
  // order; those added to objects meanwhile, and the ones before, wait for the next pass.
  for (bool again = true; again;) {
    again = false;
    // If the count is 40 here, a component attached during the pass gets 41 or more and is left
    // for the next pass.
    const std::uint64_t passBegan = attaches_;
    waiting_.forEach([&](Component& c) {
      if (c.attachedAt_ > passBegan || !c.alive()) return;
      // Starting does not take a component off the waiting list, so without this the next pass
      // would start it again.
      waiting_.erase(c);
      again = true;
      start(c);
    });
  }
}

template <class Phase>
void World::forEachSubsystem(std::string_view phase, Phase call) {
  for (Subsystem* s : subsystems_) guard(*s, phase, [&] { call(*s); });
}

void World::frame() {
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    // Cleared even when an exception leaves the frame; otherwise openScene would go on refusing.
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  time_.beginFrame();
  if (loadPending_ && pending_.op && !pending_.op->done) {
    auto& op = *pending_.op;
    // Recovers the step from the stored fraction by rounding, then adds one. With 4 frames,
    // progress reads 0.25, 0.5, 0.75 and then 1 with done set. It counts frames only: the file is
    // built in switchScene, at the end of the last one.
    int step = static_cast<int>(std::lround(op.progress * static_cast<float>(asyncFrames_))) + 1;
    op.done = step >= asyncFrames_;
    op.progress = op.done ? 1.0f : static_cast<float>(step) / static_cast<float>(asyncFrames_);
  }
  forEachSubsystem("beginFrame", [](Subsystem& s) { s.beginFrame(); });
  if (inputPhase_) {
    // The input phase belongs to no component or subsystem, so guard does not fit and its errors
    // are caught here.
    try {
      inputPhase_();
    } catch (const std::exception& e) {
      reportFault("input", e.what());
    } catch (...) {
      reportFault("input", "unknown error");
    }
  }
  runStarts();
  // May run several times in a frame or not at all. In each step the components' hooks come before
  // the subsystems' own step.
  while (time_.physicsStepDue()) {
    time_.beginPhysicsStep();
    forEachStarted(physicsSteppers_, "onPhysicsStep", [](Component& c) { c.onPhysicsStep(); });
    forEachSubsystem("physicsStep", [this](Subsystem& s) { s.physicsStep(time_.fixedDelta()); });
    time_.endPhysicsStep();
  }
  forEachStarted(framers_, "onFrame", [](Component& c) { c.onFrame(); });
  resumeSequences();
  forEachSubsystem("animate", [](Subsystem& s) { s.animate(); });
  forEachStarted(lateFramers_, "onLateFrame", [](Component& c) { c.onLateFrame(); });
  forEachStarted(guiPassers_, "onGuiPass", [](Component& c) { c.onGuiPass(); });
  forEachSubsystem("guiPass", [](Subsystem& s) { s.guiPass(); });
  flushDestroys();
  if (loadPending_ && (!pending_.op || pending_.op->done)) {
    // The request is cleared before the switch, so that a load asked for by a hook of the new
    // scene stays pending instead of being wiped.
    loadPending_ = false;
    int index = pending_.index;
    pending_ = PendingLoad{};
    switchScene(index);
  }
}

void World::runFrames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

// ---------------------------------------------------------------- sequences

SequenceHandle World::startSequence(Component& owner, Sequence sequence, std::string_view name) {
  Sequence::Handle h = sequence.release();
  if (!h) return {};
  h.promise().time = &time_;
  auto running = std::make_unique<Running>(Running{nextSequenceId_++, h, &owner, owner.liveToken(), std::string(name)});
  Running& r = *running;
  // Listed before its first run, so that stopSequences called from inside the sequence already
  // finds it. The entry is held by pointer, so `r` stays valid when that run starts further
  // sequences and the list grows.
  sequences_.push_back(std::move(running));
  guard(owner, r.name, [&] { h.resume(); });
  // An error the coroutine stored in its promise does not come out of resume; rethrowing it inside
  // guard gets it reported like a thrown one.
  if (h.promise().error) guard(owner, r.name, [&] { std::rethrow_exception(h.promise().error); });
  if (h.done()) r.stopped = true;
  return {r.id};
}

void World::stopSequence(SequenceHandle handle) {
  // Only marks the entry, because a sequence may stop itself while its coroutine is still running.
  for (auto& r : sequences_)
    if (r->id == handle.id) r->stopped = true;
}

void World::stopSequences(const Component& owner) {
  for (auto& r : sequences_)
    if (r->owner == &owner) r->stopped = true;
}

bool World::due(const Running& r) const {
  const Wake& w = r.handle.promise().wake;
  // A wait never ends in the frame it began, not even one of zero length.
  if (time_.currentFrame() <= w.sinceFrame) return false;
  switch (w.kind) {
    case Wake::Kind::Frame: return true;
    // The slack absorbs rounding, as summed frame times can fall just short of the target and
    // would cost an extra frame.
    case Wake::Kind::Scaled: return time_.time() + kTimeSlack >= w.until;
    case Wake::Kind::Real: return time_.realtime() + kTimeSlack >= w.until;
    case Wake::Kind::Until: return w.condition();
  }
  return false;
}

void World::resumeSequences() {
  // Goes by index and reads the size each time, since a resumed sequence may start others and so
  // make the vector reallocate.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    Running* r = sequences_[i].get();
    const auto& promise = r->handle.promise();
    bool hostGone = promise.hosted && promise.hostLive.expired();
    // Checked before anything uses the raw owner pointer, which is valid only while its token
    // lives.
    if (r->stopped || r->ownerLive.expired() || hostGone) {
      r->stopped = true;
      continue;
    }
    bool ready = false;
    // The wait's condition can throw; `ready` then stays false, the fault is reported and the
    // condition is asked again next frame.
    guard(*r->owner, r->name, [&] { ready = due(*r); });
    if (!ready) continue;
    guard(*r->owner, r->name, [&] { r->handle.resume(); });
    if (r->handle.promise().error) {
      auto error = r->handle.promise().error;
      guard(*r->owner, r->name, [&] { std::rethrow_exception(error); });
    }
    if (r->handle.done()) r->stopped = true;
  }
  // Coroutines are destroyed only after the loop, when none started from it is still running.
  std::erase_if(sequences_, [](const std::unique_ptr<Running>& r) {
    if (r->stopped) r->handle.destroy();
    return r->stopped;
  });
}

}  // namespace platform
