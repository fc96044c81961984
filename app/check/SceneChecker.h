#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/check/ContentRules.h"
#include "app/check/Violation.h"
#include "platform/core/GameObject.h"
#include "platform/core/MaterialTable.h"
#include "platform/core/Registry.h"

namespace app {

// Applies the content rules to the objects of one loaded scene and collects what they break.
class SceneChecker {
public:
  // Types absent from `platformTypes` are the game's own, whose reference fields must all be set.
  // Renderers may name only the materials in `materials`.
  SceneChecker(const platform::Registry& registry, const platform::Registry& platformTypes, const platform::MaterialTable& materials);

  std::vector<Violation> check(const std::vector<std::unique_ptr<platform::GameObject>>& roots);
  // Only the rules a file loaded by itself can be held to (its references may point outside it).
  std::vector<Violation> checkOnItsOwn(const std::vector<std::unique_ptr<platform::GameObject>>& roots);

private:
  struct Site {
    const platform::GameObject& object;
    const platform::TypeInfo& type;
    const platform::Component& component;
  };

  void checkObject(const platform::GameObject& o);
  void checkShapes(const platform::GameObject& o);
  void checkDrawnMotion(const platform::GameObject& o);
  void checkMaterial(const platform::GameObject& o);
  void checkCameraDepths();
  void reportSharedDepths(const std::vector<const platform::GameObject*>& cameras, const std::string& when);
  void checkComponent(const Site& at);
  void checkReferences(const Site& at, const ComponentRule* rule);
  void checkStates(const Site& at, const ComponentRule& rule);
  void checkTaggedStates(const Site& at, const ComponentRule& rule);
  void checkCounts(const Site& at, const ComponentRule& rule);
  void checkPresence(const Site& at, const ComponentRule& rule);
  void checkLimbs(const Site& at);
  void checkFigure(const Site& at, const std::string& field, const platform::GameObject* figure, FigureAt where,
                   const std::vector<std::string>& states);
  bool isReference(const platform::TypeInfo& type, const platform::FieldInfo& field);
  const platform::GameObject* find(const std::string& path) const;
  // The play index of the level that holds `o` and that level's root, from the controller's
  // `Levels`; -1 and null outside every level.
  std::pair<int, const platform::GameObject*> levelOf(const platform::GameObject& o) const;
  void report(const Site& at, std::string field, std::string what);

  const platform::Registry& registry_;
  const platform::Registry& platformTypes_;
  const platform::MaterialTable& materials_;
  std::map<std::pair<std::string, std::string>, bool> referenceFields_;
  std::vector<const platform::GameObject*> objects_;
  std::vector<std::string> levelPaths_;
  std::set<std::string> tags_;
  std::set<int> layers_;
  std::vector<Violation> found_;
  std::set<std::pair<const platform::GameObject*, const platform::GameObject*>> sharedDepths_;
};

}  // namespace app
