#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A fault stops the hook or sequence step that raised it; the frame loop reports it and goes on.
// `where` names the field (for an empty reference) or is empty, and the loop fills in the step.
class Fault : public std::runtime_error {
public:
  Fault(std::string where, const std::string& what) : std::runtime_error(what), where_(std::move(where)) {}
  const std::string& where() const { return where_; }

private:
  std::string where_;
};

}  // namespace platform
