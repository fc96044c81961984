// The levels' scripted start sequences of the gameplay controller. Their steps (figures swapped,
// opponents set moving, controls shown) come with the level cutscenes; until then each ends at once.
#include "game/gameplay/GameplayScript_Handler.h"

platform::Sequence GameplayScript_Handler::Level4CsOn() { co_return; }
platform::Sequence GameplayScript_Handler::Level5CsOn() { co_return; }
platform::Sequence GameplayScript_Handler::Level6CsOn() { co_return; }
platform::Sequence GameplayScript_Handler::Level7CsOn() { co_return; }
platform::Sequence GameplayScript_Handler::Level8CsOn() { co_return; }
platform::Sequence GameplayScript_Handler::Level9CsOn() { co_return; }
platform::Sequence GameplayScript_Handler::Level10CsOn() { co_return; }
