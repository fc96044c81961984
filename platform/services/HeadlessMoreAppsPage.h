#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/MoreAppsPage.h"

namespace platform {

class Trace;

// The more-apps page of a headless run: it lists the links `links` gives when it fills the holder,
// all of them also on display, and traces each filling as "ad more apps <count>".
class HeadlessMoreAppsPage : public MoreAppsPage {
public:
  using Links = std::function<std::vector<std::string>()>;
  HeadlessMoreAppsPage(Links links, const Trace& trace) : links_(std::move(links)), trace_(trace) {}
  void fill(std::vector<std::string>& urls, std::vector<std::string>& onlyOnDisplay) override;

private:
  Links links_;
  const Trace& trace_;
};

}  // namespace platform
