#pragma once

namespace platform {

class Registry;

// Registers the UI's component types (canvas, rect transform, image, text, button, slider).
void registerUiTypes(Registry& registry);

}  // namespace platform
