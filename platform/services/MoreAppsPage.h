#pragma once
#include <string>
#include <vector>

namespace platform {

// The page that offers the maker's other apps. It fills the game's data holder with the links of
// the apps it lists and of those it only displays.
class MoreAppsPage {
public:
  virtual ~MoreAppsPage() = default;
  virtual void fill(std::vector<std::string>& urls, std::vector<std::string>& onlyOnDisplay) = 0;
};

}  // namespace platform
