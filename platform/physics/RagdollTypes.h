/*
 * Declares the function that makes Ragdoll known to a given Registry.
 */
#pragma once
#include "platform/core/Registry.h"

namespace platform {

void registerRagdollTypes(Registry& registry);

}  // namespace platform
