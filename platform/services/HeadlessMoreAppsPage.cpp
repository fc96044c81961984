/*
 * Asks the link callback afresh on each fill and overwrites both lists with its result, dropping
 * earlier contents.
 */
#include "platform/services/HeadlessMoreAppsPage.h"

#include "platform/core/Format.h"
#include "platform/core/Trace.h"

namespace platform {

void HeadlessMoreAppsPage::fill(std::vector<std::string>& urls, std::vector<std::string>& onlyOnDisplay) {
  urls = links_();
  onlyOnDisplay = urls;
  trace_.emit("ad", "more apps " + formatNumber(static_cast<int>(urls.size())));
}

}  // namespace platform
