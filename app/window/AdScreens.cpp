/*
 * Shows the rating prompt and waiting rewarded ads as overlays and turns the player's answer into
 * input actions. follow() polls the popup and both networks and opens what is waiting. Events
 * through handle() and time through advance() can each yield an outcome, which report() appends to
 * the caller's list by name; an empty outcome adds nothing.
 */
#include "app/window/AdScreens.h"

#include "platform/services/HeadlessAdNetworks.h"
#include "platform/services/WindowRatePopup.h"

namespace app {

namespace {

InputAction adsAction(nlohmann::json facts) {
  InputAction a;
  a.kind = InputAction::Kind::Ads;
  a.arg = std::move(facts);
  return a;
}

}  // namespace

InputAction AdScreens::playerDecides() { return adsAction({{"waitForOutcome", true}}); }

void AdScreens::follow() {
  if (ratePopup_.takeRequest()) rate_.open();
  // One video at a time: with both networks waiting, the primary's ad opens first, and the
  // secondary's can only open in a later call, after this video has closed.
  if (video_.isOpen()) return;
  for (const platform::HeadlessAdNetwork* network : {&networks_.primaryNetwork(), &networks_.secondaryNetwork()}) {
    if (auto ad = network->awaitingOutcome()) {
      video_.open(*ad);
      return;
    }
  }
}

// The video lies over the dialog, so it answers first.
void AdScreens::handle(const SDL_Event& event, const UiPlacement& box, std::vector<InputAction>& out) {
  if (video_.isOpen())
    report(video_.handle(event, box), out);
  else
    rate_.handle(event, box);
}

void AdScreens::advance(double realStep, std::vector<InputAction>& out) { report(video_.advance(realStep), out); }

void AdScreens::draw(platform::UiFrame& frame) {
  rate_.draw(frame);
  video_.draw(frame);
}

void AdScreens::report(std::optional<platform::AdOutcome> outcome, std::vector<InputAction>& out) {
  if (outcome) out.push_back(adsAction({{"outcome", platform::EnumNames<platform::AdOutcome>::names[static_cast<int>(*outcome)]}}));
}

}  // namespace app
