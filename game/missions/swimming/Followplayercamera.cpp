/*
 * Places this object at the player's position plus (x, y, z) and copies the player's rotation.
 */
#include "game/missions/swimming/Followplayercamera.h"

void Followplayercamera::onFrame() {
  const platform::Transform& followed = *player;
  transform().setPosition(followed.position() + platform::Vec3(x, y, z));
  transform().setRotation(followed.rotation());
}
