/*
 * Turns the state of two keys into calls on the MeleeFighter of the same object, once a frame and
 * with blocking set before the attack is asked for.
 */
#include "platform/kit/FightInput.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kit/ControlKeys.h"
#include "platform/kit/MeleeFighter.h"

namespace platform {

void FightInput::onFrame() {
  auto* fighter = gameObject().getComponent<MeleeFighter>();
  if (!fighter) throw Fault("", "fight input needs a MeleeFighter on its object");
  const Input& input = world().get<Input>();
  // Set every frame, pressed or not, so letting go of the key ends the block.
  fighter->setBlocking(keyHeld(input, blockKey));
  if (keyWentDown(input, attackKey) || keyHeld(input, attackKey)) fighter->attack();
}

}  // namespace platform
