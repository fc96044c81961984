#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The data holder of the more-apps page: the page fills in the links of the apps it lists (urls)
// and of those it only displays, under the holder's locks, when the holder wakes.
class BundleIdList : public platform::Component {
public:
  inline static platform::Ref<BundleIdList> instance;

  std::mutex locker;
  std::mutex moreAppLocker;
  std::vector<std::string> urls;
  std::vector<std::string> onlyOnDisplay;

  void onAwake() override;
};
