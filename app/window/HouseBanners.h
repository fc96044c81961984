#pragma once
#include "platform/render/UiFrame.h"

namespace platform {
class HeadlessAdNetworks;
}

namespace app {

// Every banner view the networks show, drawn where it sits as a house banner: a strip of the
// view's size with the house's own advert.
void addHouseBanners(const platform::HeadlessAdNetworks& networks, platform::UiFrame& frame);

}  // namespace app
