/*
 * Hides the jump button when disablebtn() is called and starts a sequence that brings it back
 * after the cool-down.
 */
#include "game/missions/swimming/JumpHandler.h"

#include "platform/core/Log.h"

namespace {
constexpr double kCoolDown = 15;
}

void JumpHandler::disablebtn() {
  log().info("working");
  _jumpbtn->setActive(false);
  log().info("working1");
  startSequence(stopbtn(), "stopbtn");
}

platform::Sequence JumpHandler::stopbtn() {
  co_await platform::wait(kCoolDown);
  _jumpbtn->setActive(true);
  log().info("working0");
}
