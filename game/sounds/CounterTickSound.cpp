/*
 * Polls the label each frame and compares its text with the text last ticked for.
 */
#include "game/sounds/CounterTickSound.h"

#include "platform/core/FindOrFault.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void CounterTickSound::onAwake() { voice_.attach(*this, clip, volume); }

void CounterTickSound::onEnabled() {
  shown_ = label();
  // Starts with the interval already served, so the first change ticks at once.
  sinceTick_ = minInterval;
}

void CounterTickSound::onFrame() {
  sinceTick_ += time().delta();
  // A change inside the interval leaves `shown_` alone, so it still ticks once the interval has
  // passed.
  if (label() == shown_ || sinceTick_ < minInterval) return;
  shown_ = label();
  sinceTick_ = 0;
  voice_.play();
}

const std::string& CounterTickSound::label() const {
  return platform::findOrFault::component<platform::Text>(gameObject(), "Text").text();
}
