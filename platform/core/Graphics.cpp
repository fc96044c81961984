/*
 * Keeps renderers and cameras in two hierarchy lists and reads them through ordered(), which sorts
 * again after objects moved. The list's comparisons need the full Renderer and Camera types,
 * included here.
 */
#include "platform/core/Graphics.h"

#include "platform/core/Camera.h"
#include "platform/core/Renderer.h"

namespace platform {

void Graphics::add(Renderer& renderer) { renderers_.insert(renderer); }

void Graphics::remove(const Renderer& renderer) { renderers_.erase(renderer); }

void Graphics::add(Camera& camera) { cameras_.insert(camera); }

void Graphics::remove(const Camera& camera) { cameras_.erase(camera); }

const std::vector<Renderer*>& Graphics::renderers() const { return renderers_.ordered(); }

const std::vector<Camera*>& Graphics::cameras() const { return cameras_.ordered(); }

}  // namespace platform
