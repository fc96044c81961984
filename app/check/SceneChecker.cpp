/*
 * Walks the object tree of a loaded scene and turns broken content rules into a list of
 * violations. check() first flattens the tree into objects_ and gathers tags, layers and level
 * paths; a second pass tests the objects and their components against these, and camera depths
 * come last. Component fields are read as the JSON their FieldInfo writes, so the same tests serve
 * different component types. The gathered state stays in the checker and is not cleared, so use a
 * new checker for each scene.
 */
#include "app/check/SceneChecker.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/check/ShapeFit.h"
#include "platform/animation/Animator.h"
#include "platform/animation/BoundClip.h"
#include "platform/animation/FigureLook.h"
#include "platform/animation/PoseRig.h"
#include "platform/animation/TravelSpin.h"
#include "platform/core/Camera.h"
#include "platform/core/Layers.h"
#include "platform/core/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {

using platform::GameObject;
using platform::Json;

namespace {

// Reads a probe value into a field and notes whether the field asks for an object reference.
class ReferenceProbe : public platform::FieldReader {
public:
  // Thrown when a field asks for the asset store while being read. It ends the read at once, since
  // such a field wants an asset and not an object.
  struct NotAReference {};
  bool deferred = false;
  void deferObject(const std::string&, std::function<void(GameObject&)>) override { deferred = true; }
  // Left empty so that an event list does not set `deferred` and is not taken for a reference.
  void deferEvent(const Json&, platform::EventList&) override {}
  platform::Assets& assets() override { throw NotAReference{}; }
};

// Tells a reference field by its behaviour: reading one calls deferObject. A value of the wrong
// kind for the field raises FieldError, and a field that takes the value without deferring leaves
// the flag false; both mean no.
bool probe(const platform::FieldInfo& field, platform::Component& scratch, const Json& value) {
  ReferenceProbe reader;
  try {
    field.read(scratch, value, reader);
  } catch (const platform::FieldError&) {
    return false;
  } catch (const ReferenceProbe::NotAReference&) {
    return false;
  }
  return reader.deferred;
}

// A reference value as written: a path, or null when unset; lists hold one value per element.
bool unset(const Json& value) {
  if (value.is_null()) return true;
  // One null element makes the whole list unset: ["A/B", null] is unset, while [] is not. The
  // length of a list is left to the count rules.
  return value.is_array() && std::any_of(value.begin(), value.end(), [](const Json& e) { return e.is_null(); });
}

template <class... T>
bool hasAny(const GameObject& o) {
  return ((o.getComponent<T>() != nullptr) || ...);
}

bool isUiElement(const GameObject& o) {
  return hasAny<platform::Canvas, platform::Image, platform::Text, platform::Button, platform::Slider>(o);
}

// An Animator or a solid collider marks an object the player should see. Trigger colliders do not
// count.
bool isVisible(const GameObject& o) {
  if (o.getComponent<platform::Animator>()) return true;
  auto colliders = o.getComponents<platform::Collider>();
  return std::any_of(colliders.begin(), colliders.end(), [](const platform::Collider* c) { return !c->isTrigger; });
}

// Searches the whole subtree, so a figure whose mesh hangs on a child still counts as drawn.
bool carriesRenderer(const GameObject& o) {
  if (o.getComponent<platform::Renderer>()) return true;
  return std::any_of(o.children().begin(), o.children().end(), [](const auto& c) { return carriesRenderer(*c); });
}

// Parents come before their children, in scene order. find() returns the first match in this
// order.
void collect(const GameObject& o, std::vector<const GameObject*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) collect(*c, out);
}

// Climbs the parent chain from `o`, so `root` counts as being within itself.
bool within(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Null means that no rule is registered for the type. Otherwise the pointer leads into the list
// that contentRules() returns by reference, and the first rule for a type wins.
const ComponentRule* ruleFor(const std::string& type) {
  for (const ComponentRule& r : contentRules())
    if (r.type == type) return &r;
  return nullptr;
}

// Whether `o` is active once `root` is: it and every object between them active. With no root,
// whether `o` is active in its scene.
bool activeUnder(const GameObject& o, const GameObject* root) {
  // The walk stops before `root`, so the root's own flag is not read. A level that is switched off
  // at load can therefore be judged as if it had started.
  for (const GameObject* p = &o; p && p != root; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// Tests the component's own switch alone; callers combine it with activeUnder() to learn whether
// the camera is really on.
const platform::Camera* enabledCamera(const GameObject& o) {
  const auto* c = o.getComponent<platform::Camera>();
  return c && c->enabled() ? c : nullptr;
}

// Level index n plays `Levels` element n, except that indices 0 and 3 swap.
int playIndex(int element) { return element == 0 ? 3 : element == 3 ? 0 : element; }

}  // namespace

// The three arguments are held by reference and must outlive the checker.
SceneChecker::SceneChecker(const platform::Registry& registry, const platform::Registry& platformTypes,
                           const platform::MaterialTable& materials)
    : registry_(registry), platformTypes_(platformTypes), materials_(materials) {}

std::vector<Violation> SceneChecker::check(const std::vector<std::unique_ptr<GameObject>>& roots) {
  for (const auto& r : roots) collect(*r, objects_);
  for (const GameObject* o : objects_) {
    if (!o->tag().empty()) tags_.insert(o->tag());
    layers_.insert(o->layer());
    for (const auto& c : o->components()) {
      const platform::TypeInfo* type = registry_.find(typeid(*c));
      // An entry that is not a string still takes a slot, as an empty path. Dropping it would
      // shift later levels to a wrong index in levelOf().
      if (type && type->name == "GameplayScript_Handler")
        for (const Json& p : type->field("Levels")->write(*c)) levelPaths_.push_back(p.is_string() ? p.get<std::string>() : "");
    }
  }
  // Starts after the gathering loop has ended, because tag, layer and level tests on the first
  // object already need facts about the last one.
  for (const GameObject* o : objects_) checkObject(*o);
  checkCameraDepths();
  return std::move(found_);
}

// Fills objects_ but not the tags, layers or level paths, as the material test looks at one
// renderer at a time.
std::vector<Violation> SceneChecker::checkOnItsOwn(const std::vector<std::unique_ptr<GameObject>>& roots) {
  for (const auto& r : roots) collect(*r, objects_);
  for (const GameObject* o : objects_) checkMaterial(*o);
  return std::move(found_);
}

void SceneChecker::checkObject(const GameObject& o) {
  checkShapes(o);
  checkDrawnMotion(o);
  checkMaterial(o);
  for (const auto& c : o.components())
    if (const platform::TypeInfo* type = registry_.find(typeid(*c))) checkComponent({o, *type, *c});
  // Component and field stay empty because the fault belongs to the object as a whole.
  auto place = [&o](std::string what) { return Violation{o.sourceFile(), o.path(), "", "", std::move(what)}; };
  // UI elements are sorted out first, so one that also has a solid collider or an Animator is not
  // asked for a Renderer.
  if (isUiElement(o)) {
    if (!o.getComponent<platform::RectTransform>()) found_.push_back(place("a UI element without a RectTransform"));
  } else if (isVisible(o) && !carriesRenderer(o)) {
    found_.push_back(place("a visible object without a Renderer"));
  }
}

void SceneChecker::checkShapes(const GameObject& o) {
  const auto* renderer = o.getComponent<platform::Renderer>();
  if (!renderer) return;
  for (const platform::Collider* c : o.getComponents<platform::Collider>()) {
    if (c->isTrigger) continue;
    if (auto what = shapeMismatch(renderer->shape, *c)) {
      // A collider type missing from the registry gives an empty component name, which describe()
      // leaves out.
      const platform::TypeInfo* type = registry_.find(typeid(*c));
      found_.push_back({o.sourceFile(), o.path(), type ? type->name : "", "", *what});
    }
  }
}

// A look's idle clip moves only bones of the look's skeleton; a travel spin has a mover to follow and
// a wheel's radius to divide its travel by.
void SceneChecker::checkDrawnMotion(const GameObject& o) {
  auto place = [&o](const char* type, const char* field, std::string what) {
    return Violation{o.sourceFile(), o.path(), type, field, std::move(what)};
  };
  if (const auto* figure = o.getComponent<platform::FigureLook>(); figure && figure->look && figure->idle) {
    std::vector<std::string> problems;
    try {
      auto skeleton = o.world().assets().load<platform::Skeleton>(figure->look->skeleton);
      // The bound clip is a temporary, built for the problems it adds to the list. A skeleton that
      // fails to load ends up in the same list through the handler below.
      platform::BoundClip(figure->idle, *skeleton, fmt::format("clip '{}'", figure->idle->path), problems);
    } catch (const platform::AssetError& e) {
      problems.push_back(e.what());
    }
    for (std::string& p : problems) found_.push_back(place("FigureLook", "idle", std::move(p)));
  }
  for (const platform::TravelSpin* spin : o.getComponents<platform::TravelSpin>()) {
    if (!spin->mover) found_.push_back(place("TravelSpin", "mover", "required reference is not set"));
    // Written as a negated comparison so that NaN is reported along with zero and negative values.
    if (!(spin->radius > 0)) found_.push_back(place("TravelSpin", "radius", fmt::format("{} is not above 0", spin->radius)));
  }
}

void SceneChecker::checkMaterial(const GameObject& o) {
  const auto* renderer = o.getComponent<platform::Renderer>();
  // An empty material name passes; only a name that the table does not hold is a violation.
  if (!renderer || renderer->material.empty() || materials_.find(renderer->material)) return;
  found_.push_back({o.sourceFile(), o.path(), "Renderer", "material",
                    fmt::format("unknown material '{}', not in {}", renderer->material, platform::MaterialTable::kFile)});
}

// Cameras that are on together when the scene loads, or when a level starts, must not share a
// depth, or the choice between them would rest on the order in which they came on.
void SceneChecker::checkCameraDepths() {
  // Cameras outside the levels that are on at load. They stay candidates in each level's list
  // below, since a level starts alongside them.
  std::vector<const GameObject*> outside;
  for (const GameObject* o : objects_)
    if (enabledCamera(*o) && !levelOf(*o).second && activeUnder(*o, nullptr)) outside.push_back(o);
  reportSharedDepths(outside, "the scene loads");
  for (const std::string& path : levelPaths_) {
    const GameObject* root = find(path);
    if (!root) continue;
    // Adds the level's own cameras, judged as if its root were active. With an outside camera at
    // depth 0 and one at depth 0 in the level, the pair is reported for that level's start.
    std::vector<const GameObject*> on = outside;
    for (const GameObject* o : objects_)
      if (enabledCamera(*o) && within(*o, *root) && activeUnder(*o, root)) on.push_back(o);
    reportSharedDepths(on, fmt::format("'{}' starts", path));
  }
}

void SceneChecker::reportSharedDepths(const std::vector<const GameObject*>& cameras, const std::string& when) {
  // Starting j at i + 1 visits a pair once and never compares a camera with itself. The lists hold
  // only objects with an enabled camera, so the pointers below are not null.
  for (std::size_t i = 0; i < cameras.size(); ++i)
    for (std::size_t j = i + 1; j < cameras.size(); ++j) {
      float depth = enabledCamera(*cameras[i])->depth;
      // Two outside cameras turn up together in the list of each level, so sharedDepths_ lets a
      // pair through just once, under the first occasion. The insert runs only for equal depths:
      // of depths 0, 1, 0 it stores the first and third camera.
      if (depth != enabledCamera(*cameras[j])->depth || !sharedDepths_.insert({cameras[i], cameras[j]}).second) continue;
      found_.push_back({cameras[j]->sourceFile(), cameras[j]->path(), "Camera", "depth",
                        fmt::format("depth {:g} is also the depth of '{}', on with it when {}", depth, cameras[i]->path(), when)});
    }
}

void SceneChecker::checkComponent(const Site& at) {
  const ComponentRule* rule = ruleFor(at.type.name);
  // Reference fields of the game's own types are checked even when no rule exists, with `rule`
  // null. Platform types skip this step but can still have a rule.
  if (!platformTypes_.find(at.type.type)) checkReferences(at, rule);
  if (!rule) return;
  checkStates(at, *rule);
  checkTaggedStates(at, *rule);
  checkCounts(at, *rule);
  checkPresence(at, *rule);
  if (rule->reachesWithLimbs) checkLimbs(at);
}

void SceneChecker::checkReferences(const Site& at, const ComponentRule* rule) {
  for (const platform::FieldInfo& f : at.type.fields) {
    if (rule && std::count(rule->exempt.begin(), rule->exempt.end(), f.name)) continue;
    if (isReference(at.type, f) && unset(f.write(at.component))) report(at, f.name, "required reference is not set");
  }
}

// Probes a scratch component, so the one in the scene is not altered, and remembers the answer by
// type and field name, so a field is probed once however many objects use it.
bool SceneChecker::isReference(const platform::TypeInfo& type, const platform::FieldInfo& field) {
  auto key = std::make_pair(type.name, std::string(field.name));
  auto known = referenceFields_.find(key);
  if (known != referenceFields_.end()) return known->second;
  std::unique_ptr<platform::Component> scratch = type.create();
  // The plain string finds a single reference; the one-element array finds a list of them.
  bool reference = probe(field, *scratch, "probe") || probe(field, *scratch, Json::array({"probe"}));
  referenceFields_.emplace(key, reference);
  return reference;
}

void SceneChecker::checkStates(const Site& at, const ComponentRule& rule) {
  for (const StateRule& s : rule.states) {
    const platform::FieldInfo* f = at.type.field(s.field);
    if (!f) continue;
    Json value = f->write(at.component);
    // A field that is null or a list is passed over here. An unset reference is reported by
    // checkReferences() unless the rule exempts it.
    if (value.is_string()) checkFigure(at, s.field, find(value.get<std::string>()), s.at, s.states);
  }
}

void SceneChecker::checkTaggedStates(const Site& at, const ComponentRule& rule) {
  // Outside the levels this gives -1 and a null root, so a rule without level indices searches the
  // whole scene. A component under `Levels` element 0 gets index 3, so a rule with `levels` {3}
  // applies to it.
  auto [level, root] = levelOf(at.object);
  for (const TaggedStateRule& s : rule.taggedStates) {
    if (!s.levels.empty() && std::find(s.levels.begin(), s.levels.end(), level) == s.levels.end()) continue;
    for (const GameObject* o : objects_)
      if (o->compareTag(s.tag) && (!root || within(*o, *root)))
        checkFigure(at, fmt::format("(object tagged '{}')", s.tag), o, s.at, s.states);
  }
}

// Follows the chain from figure to Animator to controller and stops at the first missing link,
// since later tests need the earlier ones. A null figure is passed over. Violations are filed
// under the component that states the rule, and the message names the figure.
void SceneChecker::checkFigure(const Site& at, const std::string& field, const GameObject* figure, FigureAt where,
                               const std::vector<std::string>& states) {
  if (!figure) return;
  if (where == FigureAt::FirstChild) {
    if (figure->childCount() == 0) return report(at, field, fmt::format("'{}' has no child to animate", figure->path()));
    figure = figure->children().front().get();
  }
  const auto* animator = figure->getComponent<platform::Animator>();
  if (!animator) return report(at, field, fmt::format("'{}' has no Animator", figure->path()));
  const auto& controller = animator->controller();
  if (!controller) return report(at, field, fmt::format("the Animator of '{}' has no controller", figure->path()));
  for (const std::string& state : states) {
    // Finding the state in one layer is enough. Each missing state gets its own violation.
    bool held = std::any_of(controller->layers.begin(), controller->layers.end(),
                            [&state](const platform::AnimatorLayer& l) { return l.findState(state) >= 0; });
    if (!held)
      report(at, field,
             fmt::format("the controller '{}' of '{}' has no state \"{}\"", controller->path, figure->path(), state));
  }
}

// Looks at the component's own object, not at a referenced figure. Missing limb chains and a
// missing head are reported one by one, so a single pass shows all that the skeleton lacks.
void SceneChecker::checkLimbs(const Site& at) {
  const auto* animator = at.object.getComponent<platform::Animator>();
  if (!animator || !animator->controller())
    return report(at, "", fmt::format("'{}' has no Animator with a controller for its IK goals", at.object.path()));
  const platform::PoseRig rig(*animator->controller(), at.object.world().assets());
  if (!rig.hasSkeleton()) return;  // the controller check reports the missing skeleton
  constexpr std::pair<platform::IkGoal, const char*> kGoals[] = {{platform::IkGoal::LeftHand, "left hand"},
                                                                 {platform::IkGoal::RightHand, "right hand"},
                                                                 {platform::IkGoal::LeftFoot, "left foot"},
                                                                 {platform::IkGoal::RightFoot, "right foot"}};
  const std::string skeleton = animator->controller()->skeleton;
  for (const auto& [goal, name] : kGoals)
    if (!rig.limb(goal)) report(at, "", fmt::format("skeleton '{}' has no {} chain for the IK goals", skeleton, name));
  if (rig.head() < 0) report(at, "", fmt::format("skeleton '{}' has no head bone for the look-at", skeleton));
}

void SceneChecker::checkCounts(const Site& at, const ComponentRule& rule) {
  for (const CountRule& c : rule.counts) {
    const platform::FieldInfo* f = at.type.field(c.field);
    if (!f) continue;
    Json value = f->write(at.component);
    // A value that is not an array counts as zero entries, so an unset list fails a rule with a
    // minimum above 0.
    int n = value.is_array() ? static_cast<int>(value.size()) : 0;
    if (n < c.min || (c.max >= 0 && n > c.max)) {
      // Equal bounds are tested first: 2 and 2 give "2", 1 and -1 give "at least 1", 1 and 3 give
      // "1 to 3".
      std::string wanted = c.max == c.min ? std::to_string(c.min)
                           : c.max < 0    ? fmt::format("at least {}", c.min)
                                          : fmt::format("{} to {}", c.min, c.max);
      report(at, c.field, fmt::format("holds {} entries, needs {}", n, wanted));
    }
  }
}

// Uses the scene-wide sets from the first pass of check(), which takes in inactive objects too.
// Layer names are turned into numbers because layers_ holds numbers.
void SceneChecker::checkPresence(const Site& at, const ComponentRule& rule) {
  for (const std::string& tag : rule.tags)
    if (!tags_.count(tag)) report(at, "", fmt::format("no object of the scene carries the tag \"{}\"", tag));
  for (const std::string& layer : rule.layers)
    if (!layers_.count(platform::layerByName(layer)))
      report(at, "", fmt::format("no object of the scene is on the layer \"{}\"", layer));
}

// Compares full paths one after another. When several objects share a path, the first in scene
// order is returned.
const GameObject* SceneChecker::find(const std::string& path) const {
  for (const GameObject* o : objects_)
    if (o->path() == path) return o;
  return nullptr;
}

// The loop index is the position in `Levels`, which playIndex() turns into the level index:
// element 3 gives 0, element 5 stays 5. A path that finds no object is skipped without changing
// the positions of the others.
std::pair<int, const GameObject*> SceneChecker::levelOf(const GameObject& o) const {
  for (std::size_t i = 0; i < levelPaths_.size(); ++i) {
    const GameObject* root = find(levelPaths_[i]);
    if (root && within(o, *root)) return {playIndex(static_cast<int>(i)), root};
  }
  return {-1, nullptr};
}

// Files the violation under the component being checked, even if the object at fault is another
// one.
void SceneChecker::report(const Site& at, std::string field, std::string what) {
  found_.push_back({at.object.sourceFile(), at.object.path(), at.type.name, std::move(field), std::move(what)});
}

}  // namespace app
