#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

// Builds the objects of a scene file (relative to the asset folder) as children of this object
// the first time the object is active. Content that only one of many inactive branches shows
// (the campus around one level of ten) then costs nothing until its branch is used. A file that
// does not load is reported as this component's fault and nothing of it is kept.
class IncludeWhenActive : public Component {
public:
  std::string file;

  void onAwake() override;

  static void describe(TypeBuilder<IncludeWhenActive>& t) { t.field("file", &IncludeWhenActive::file); }
};

}  // namespace platform
