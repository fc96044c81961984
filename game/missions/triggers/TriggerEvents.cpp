/*
 * Funnels four physics callbacks into one filter, relay; each passes its kind of contact and the
 * event to raise.
 */
#include "game/missions/triggers/TriggerEvents.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

void TriggerEvents::relay(bool collision, const platform::Collider& other, const platform::EventList& event) const {
  // Both tests must hold: with isCollision false, a collision start fails the first and its tag is
  // not compared.
  if (collision == isCollision && other.gameObject().compareTag(tagName)) event.invoke();
}

void TriggerEvents::onTriggerEntered(platform::Collider& other) { relay(false, other, onTriggerEnter); }
void TriggerEvents::onTriggerExited(platform::Collider& other) { relay(false, other, onTriggerExit); }
void TriggerEvents::onCollisionStarted(const platform::Collision& c) { relay(true, *c.collider, onTriggerEnter); }
void TriggerEvents::onCollisionEnded(const platform::Collision& c) { relay(true, *c.collider, onTriggerExit); }
