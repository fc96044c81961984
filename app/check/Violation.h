#pragma once
#include <string>

namespace app {

// One broken content contract: where it stands and what is wrong.
struct Violation {
  std::string file, object, component, field, what;

  // "file: object 'path': component T: field f: what", leaving out the parts that are empty.
  std::string describe() const;
};

}  // namespace app
