/*
 * Paints the UI as flat rectangles using only scissored clears. draw() clears the whole window,
 * gathers the outermost enabled canvases from the world's roots, sorts them and walks each one's
 * tree. Later fills overwrite earlier ones, so the visiting order alone decides what ends up on
 * top.
 */
#include "app/window/FlatUiDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

constexpr float kOpaqueEnough = 0.5f;

void collectCanvases(const platform::GameObject& object, std::vector<const platform::Canvas*>& out) {
  if (!object.activeInHierarchy()) return;
  if (const auto* canvas = object.getComponent<platform::Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    // The search stops here, so a canvas nested in this one is not listed again: drawTree()
    // reaches it as an ordinary child, and its own sortingOrder has no effect.
    return;
  }
  for (const auto& child : object.children()) collectCanvases(*child, out);
}

// glScissor and glClear paint an axis-aligned rectangle without any shader.
void fill(const platform::Rect& r, const platform::Color& c) {
  glScissor(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
            static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void FlatUiDrawer::draw(const platform::World& world, int width, int height, const Letterbox& box) {
  glViewport(0, 0, width, height);
  // The scissor test also limits glClear, so it must be off for the background to cover the whole
  // window.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.45f, 0.62f, 0.85f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<const platform::Canvas*> canvases;
  for (const auto& root : world.roots()) collectCanvases(*root, canvases);
  // The stable sort keeps canvases of equal order in hierarchy order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
  glEnable(GL_SCISSOR_TEST);
  for (const auto* canvas : canvases) drawTree(canvas->gameObject(), box);
  glDisable(GL_SCISSOR_TEST);
}

void FlatUiDrawer::drawTree(const platform::GameObject& object, const Letterbox& box) const {
  if (!object.activeInHierarchy()) return;
  const auto* image = object.getComponent<platform::Image>();
  const auto* rect = object.getComponent<platform::RectTransform>();
  // A clear can't blend, so an image either covers fully or is skipped: alpha 0.5 is painted
  // solid, 0.49 not at all. Skipping it doesn't skip its children.
  if (image && rect && image->enabled() && image->color.a >= kOpaqueEnough)
    fill(box.toWindowFromBottom(rect->screenRect()), image->color);
  for (const auto& child : object.children()) drawTree(*child, box);
}

}  // namespace app
