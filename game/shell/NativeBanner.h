#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/services/AdTypes.h"

// The large banner (the primary network's medium rectangle, unit `primaryBigBanner`): when its
// object is shown it waits for the primary network to be up, then shows or destroys the large
// banner; when its object is hidden it may destroy it.
class NativeBanner : public platform::Component {
public:
  enum class BigBanner { Show = 0, Hide = 1 };

  // The unit id of the large banner view on screen; empty when there is none.
  inline static std::string BigBannerView;

  platform::AdPosition adPosition = platform::AdPosition::Bottom;
  // Kept for the scene; the view has the network's medium-rectangle size.
  int width = 0, height = 0;
  BigBanner OnActive = BigBanner::Show;
  BigBanner OnDeactive = BigBanner::Hide;

  void onEnabled() override;
  void onDisabled() override;

  static void describe(platform::TypeBuilder<NativeBanner>& t);

private:
  platform::Sequence whenNetworkIsUp();
  void showBigBanner();
  void destroyBigBanner();
};

template <>
struct platform::EnumNames<NativeBanner::BigBanner> {
  static constexpr std::array names{"Show", "Hide"};
};
