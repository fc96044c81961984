/*
 * Adds the Ragdoll type to the given Registry under the name "Ragdoll".
 */
#include "platform/physics/RagdollTypes.h"

#include "platform/physics/Ragdoll.h"

namespace platform {

void registerRagdollTypes(Registry& registry) { registry.add<Ragdoll>("Ragdoll"); }

}  // namespace platform
