#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

// Relays the contacts of objects tagged `tagName` to scene events: trigger entries and exits, or
// with `isCollision` the starts and ends of solid collisions instead.
class TriggerEvents : public platform::Component {
public:
  std::string tagName;
  bool isCollision = false;
  platform::EventList onTriggerEnter;
  platform::EventList onTriggerExit;

  void onTriggerEntered(platform::Collider& other) override;
  void onTriggerExited(platform::Collider& other) override;
  void onCollisionStarted(const platform::Collision& collision) override;
  void onCollisionEnded(const platform::Collision& collision) override;

  static void describe(platform::TypeBuilder<TriggerEvents>& t) {
    t.field("tagName", &TriggerEvents::tagName)
        .field("isCollision", &TriggerEvents::isCollision)
        .field("onTriggerEnter", &TriggerEvents::onTriggerEnter)
        .field("onTriggerExit", &TriggerEvents::onTriggerExit);
  }

private:
  // Raises `event` when the contact is of the kind this relay hears and `other` has its tag.
  void relay(bool collision, const platform::Collider& other, const platform::EventList& event) const;
};
