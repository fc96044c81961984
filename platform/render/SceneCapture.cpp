#include "platform/render/SceneCapture.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Camera.h"
#include "platform/core/Renderer.h"
#include "platform/core/World.h"
#include "platform/render/ButtonTint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

glm::mat4 localMatrix(const Transform& t) {
  return glm::scale(glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()), t.localScale());
}

// Calls `visit(object, worldMatrix)` for every active object, parents before children, the scene's
// roots then the kept ones.
template <class Visit>
void eachActive(const World& world, Visit&& visit) {
  auto walk = [&](auto& self, GameObject& o, const glm::mat4& parent) -> void {
    if (!o.activeSelf()) return;
    glm::mat4 m = parent * localMatrix(o.transform());
    visit(o, m);
    for (auto& child : o.children()) self(self, *child, m);
  };
  for (auto& root : world.roots()) walk(walk, *root, glm::mat4(1));
  for (auto& root : world.keptRoots()) walk(walk, *root, glm::mat4(1));
}

template <class T>
const T* enabledOn(const GameObject& o) {
  const T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

struct UiWalk {
  const std::filesystem::path& assetRoot;
  std::vector<UiItem>& items;

  void visit(const GameObject& o, const Canvas* canvas) {
    if (!o.activeSelf()) return;
    if (const Canvas* own = o.getComponent<Canvas>()) canvas = own;
    const auto* rect = o.getComponent<RectTransform>();
    if (canvas && canvas->enabled() && rect) add(o, rect->screenRect(), canvas->sortingOrder);
    for (auto& child : o.children()) visit(*child, canvas);
  }

  void add(const GameObject& o, Rect rect, int order) {
    if (const Image* image = enabledOn<Image>(o)) {
      Color color = image->color;
      if (const Button* b = enabledOn<Button>(o); b && !b->interactable) color = tinted(color, ButtonState::Disabled);
      std::string sprite = image->sprite ? (assetRoot / image->sprite->path).string() : "";
      items.push_back({order, UiImage{rect, color, sprite, image->fillAmount(), image->fillMethod}});
    }
    if (const Text* text = enabledOn<Text>(o); text && !text->text().empty())
      items.push_back({order, UiText{rect, text->text(), static_cast<float>(text->fontSize), text->color, text->alignment, true}});
  }
};

}  // namespace

SceneFrame SceneCapture::scene(int width, int height) {
  SceneFrame frame;
  std::vector<const Camera*> cameras;
  std::vector<CameraCandidate> candidates;
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  eachActive(world_, [&](GameObject& o, const glm::mat4& m) {
    if (const Renderer* r = enabledOn<Renderer>(o); r && r->shape != Shape::Mesh) frame.items.push_back({r->shape, m, r->color});
    if (const Camera* c = enabledOn<Camera>(o)) {
      cameras.push_back(c);
      candidates.push_back({c->depth, stamps_.stamp(*c)});
    }
  });
  stamps_.endFrame();
  if (auto drawing = drawingCamera(candidates)) {
    const Camera& c = *cameras[*drawing];
    lastView_ = {c.transform().position(), c.transform().rotation(), c.fieldOfView, c.nearClipPlane, c.farClipPlane};
  }
  frame.view = lastView_;
  frame.view.width = width;
  frame.view.height = height;
  return frame;
}

UiFrame SceneCapture::ui() const {
  UiFrame frame;
  if (const Ui* ui = world_.find<Ui>()) {
    frame.referenceWidth = static_cast<float>(ui->screenSize().width);
    frame.referenceHeight = static_cast<float>(ui->screenSize().height);
  }
  UiWalk walk{world_.assetRoot(), frame.items};
  for (auto& root : world_.roots()) walk.visit(*root, nullptr);
  for (auto& root : world_.keptRoots()) walk.visit(*root, nullptr);
  std::stable_sort(frame.items.begin(), frame.items.end(), [](const UiItem& a, const UiItem& b) { return a.order < b.order; });
  if (const Ui* ui = world_.find<Ui>())
    for (const Label& l : ui->labels())
      frame.items.push_back({std::numeric_limits<int>::max(),
                             UiText{l.rect, l.text, static_cast<float>(l.style.fontSize), l.style.color, l.style.alignment, true}});
  return frame;
}

}  // namespace platform
