/*
 * Builds the one-line text of a violation; empty parts are skipped together with their labels,
 * leaving no stray separators.
 */
#include "app/check/Violation.h"

#include <fmt/format.h>

namespace app {

std::string Violation::describe() const {
  std::string out = file;
  if (!object.empty()) out += fmt::format(": object '{}'", object);
  if (!component.empty()) out += fmt::format(": component {}", component);
  if (!field.empty()) out += fmt::format(": field {}", field);
  return out.empty() ? what : out + ": " + what;
}

}  // namespace app
