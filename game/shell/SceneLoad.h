#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// A button helper that goes to the main menu at once.
class SceneLoad : public platform::Component {
public:
  void LoadScene();

  static void describe(platform::TypeBuilder<SceneLoad>& t) { t.method("LoadScene", &SceneLoad::LoadScene); }
};
