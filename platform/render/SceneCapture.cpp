/*
 * Flattens a world into the two plain frames that the renderers draw. scene() adds the figures'
 * parts first, since that yields the list of renderers they replace, then the other renderers; it
 * then settles the view, adds the particles and applies the camera shake. ui() collects the canvas
 * items, sorts them by canvas order and appends labels and the fade on top. The last camera's view
 * is kept between scenes, without shake or window size, so it serves again when no camera draws.
 */
#include "platform/render/SceneCapture.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/FigureLook.h"
#include "platform/animation/FigureLooks.h"
#include "platform/core/Camera.h"
#include "platform/core/Graphics.h"
#include "platform/core/Renderer.h"
#include "platform/core/World.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Ragdoll.h"
#include "platform/render/ButtonTint.h"
#include "platform/render/UiTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// Scale applies first, then rotation, then translation, so an object's scale follows its own axes.
glm::mat4 localMatrix(const Transform& t) {
  return glm::scale(glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()), t.localScale());
}

// Parents' matrices first, as the tree's own walk composes them.
glm::mat4 worldMatrix(const GameObject& o) {
  // Climbs to the root anew for each object, so the cost grows with the depth of the tree.
  glm::mat4 parent = o.parent() ? worldMatrix(*o.parent()) : glm::mat4(1);
  return parent * localMatrix(o.transform());
}

// A disabled component counts as a missing one, so callers need a single null check.
template <class T>
const T* enabledOn(const GameObject& o) {
  const T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// The image and the text an object under an enabled canvas shows, in the canvas's order, as the
// theme draws them.
void addUiItems(const GameObject& o, const std::filesystem::path& assetRoot, ScreenSize screen, std::vector<UiItem>& items) {
  const Canvas* canvas = nearestCanvas(o);
  const auto* rectTransform = o.getComponent<RectTransform>();
  if (!canvas || !canvas->enabled() || !rectTransform) return;
  const Rect rect = rectTransform->screenRect();
  const int order = canvas->sortingOrder;
  if (const Image* image = enabledOn<Image>(o)) {
    Color color = image->color;
    if (const Button* b = enabledOn<Button>(o); b && !b->interactable) color = tinted(color, ButtonState::Disabled);
    auto file = [&](const std::shared_ptr<const Sprite>& s) { return s ? (assetRoot / s->path).string() : ""; };
    uiTheme::addImage(o, *image, rect, screen, color, file(image->sprite), file(image->icon), order, items);
  }
  // Added after the object's image and with the same order, so the stable sort in ui() keeps the
  // text after it.
  if (const Text* text = enabledOn<Text>(o); text && !text->text().empty())
    uiTheme::addText({rect, text->text(), static_cast<float>(text->fontSize), text->color, text->alignment, true}, order, items);
}

// The model matrices the look's parts stand on: its ragdoll's bones while it has one, else the
// look's own pose (its animator's or its idle clip's), else none: the bind pose.
const Pose* lookPose(const FigureLook& figure) {
  if (auto* ragdoll = figure.gameObject().getComponent<Ragdoll>())
    if (const Pose* bones = ragdoll->pose()) return bones;
  return figure.pose();
}

// A bone's model matrix in the figure's pose, or in the bind pose without one.
const glm::mat4& boneModel(const FigureLookFile& look, const Pose* pose, int bone) {
  return pose ? pose->model(bone) : look.bindModel[static_cast<std::size_t>(bone)];
}

// Needs `figure.look` to be set, which addFigures() checks. Read from the right, the product takes
// a part into its bone's space, then the figure's, then the world's. Parts have no material, and a
// slot with zero alpha draws nothing.
void addFigureItems(const FigureLook& figure, std::vector<DrawItem>& items) {
  const FigureLookFile& look = *figure.look;
  const Pose* pose = lookPose(figure);
  const glm::mat4 world = worldMatrix(figure.gameObject());
  for (const LookPart& part : look.parts) {
    const Color& color = figure.color(part.slot);
    if (color.a > 0) items.push_back({part.shape, world * boneModel(look, pose, part.bone) * part.local, color});
  }
}

// Draws the looks of the figures shown and lists the renderers that stand in for them, sorted.
std::vector<const Renderer*> addFigures(World& world, std::vector<DrawItem>& items) {
  std::vector<const Renderer*> hidden;
  const FigureLooks* figures = world.find<FigureLooks>();
  if (!figures) return hidden;
  for (const FigureLook* figure : figures->looks()) {
    // A figure without a look hides nothing, so its own renderer is still drawn.
    if (!figure->look) continue;
    // Without a `shownWith` object the look is drawn. When that object is inactive the look is
    // left out, yet the renderers it replaces stay hidden, so they don't pop up in its place.
    const GameObject* body = figure->shownWith.get();
    if (!body || body->activeInHierarchy()) addFigureItems(*figure, items);
    if (const auto* own = figure->gameObject().getComponent<Renderer>()) hidden.push_back(own);
    for (const auto& r : figure->hides)
      if (r) hidden.push_back(r.get());
  }
  // Ordered by address for the binary search in scene(); a renderer listed twice does no harm
  // there.
  std::sort(hidden.begin(), hidden.end());
  return hidden;
}

// A round particle as a ball; a flat one as a plane square turned to face the view: the plane's
// normal (+y) toward the view, its sides along the view's right and up.
void addParticles(const Effects& effects, const View& view, std::vector<DrawItem>& items) {
  std::vector<ParticleSprite> sprites;
  effects.appendParticles(sprites);
  // These become the columns of the flat particle's matrix: the plane's x goes to right, y to back
  // and z to up. Only right and up are scaled, as the plane has no thickness; a size of 0.2 gives
  // a square of 0.2 m.
  const Vec3 right = view.rotation * kRight, up = view.rotation * kUp, back = view.rotation * -kForward;
  for (const ParticleSprite& s : sprites) {
    // An `inView` position is an offset along the view's own axes, so such a particle travels with
    // the camera.
    const Vec3 at = s.inView ? view.position + view.rotation * s.position : s.position;
    if (s.round)
      items.push_back({Shape::Sphere, glm::scale(glm::translate(glm::mat4(1), at), Vec3(s.size)), s.color});
    else
      items.push_back({Shape::Plane, glm::mat4(glm::vec4(right * s.size, 0), glm::vec4(back, 0), glm::vec4(up * s.size, 0), glm::vec4(at, 1)),
                       s.color});
  }
}

// Both the offset and the turn are in the view's own axes. The position moves first, while the
// rotation is still the unshaken one; `view` is a copy, so the caller's stays as it was.
View shaken(View view, const CameraShake& shake) {
  view.position += view.rotation * shake.offset();
  view.rotation = view.rotation * quatFromEuler(shake.turn());
  return view;
}

}  // namespace

// -1 means the plain colour, both for a renderer that names no material and for a name the table
// lacks.
int SceneCapture::materialIndex(const Renderer& r) const {
  if (r.material.empty()) return -1;
  return materials_->find(r.material).value_or(-1);
}

// The table is loaded once and shared with each frame, so a frame's material indices stay valid
// even if it outlives the capture. The world is held by reference and must outlive it.
SceneCapture::SceneCapture(World& world)
    : world_(world), materials_(std::make_shared<MaterialTable>(MaterialTable::load(world.assetRoot()))) {}

SceneFrame SceneCapture::scene(int width, int height) {
  SceneFrame frame;
  frame.materials = materials_;
  frame.time = world_.time().time();
  const Graphics& graphics = world_.get<Graphics>();
  // Must come before the loop below, which skips the renderers listed here.
  const std::vector<const Renderer*> hidden = addFigures(world_, frame.items);
  for (const Renderer* r : graphics.renderers())
    if (r->shape != Shape::Mesh && !std::binary_search(hidden.begin(), hidden.end(), r))
      frame.items.push_back({r->shape, worldMatrix(r->gameObject()), r->color, materialIndex(*r)});
  const std::vector<Camera*>& cameras = graphics.cameras();
  std::vector<CameraCandidate> candidates;
  // Built in the order of `cameras`, so the index that drawingCamera() returns fits both lists.
  // Each camera is stamped before endFrame() is called.
  for (const Camera* c : cameras) candidates.push_back({c->depth, stamps_.stamp(*c)});
  stamps_.endFrame();
  if (auto drawing = drawingCamera(candidates)) {
    const Camera& c = *cameras[*drawing];
    // Width and height keep their defaults here and are set on the frame's copy at the end.
    lastView_ = {c.transform().position(), c.transform().rotation(), c.fieldOfView, c.nearClipPlane, c.farClipPlane};
  }
  frame.view = lastView_;
  if (const Effects* effects = world_.find<Effects>()) {
    // Placed by the steady view, before the shake, so that particles fixed to the view appear to
    // shake with the rest of the scene. The shake changes only the frame's copy and so never
    // builds up in `lastView_`.
    addParticles(*effects, frame.view, frame.items);
    frame.view = shaken(frame.view, effects->cameraShake());
  }
  frame.view.width = width;
  frame.view.height = height;
  return frame;
}

// Over the whole reference screen and everything the game shows on it.
void SceneCapture::addFade(UiFrame& frame) const {
  const Effects* effects = world_.find<Effects>();
  const float opacity = effects ? effects->fadeOpacity() : 0;
  // With no fade, or no Effects in the world, no item is added.
  if (opacity <= 0) return;
  const Rect screen{0, 0, frame.referenceWidth, frame.referenceHeight};
  frame.items.push_back({std::numeric_limits<int>::max(), UiImage{screen, Color{0, 0, 0, opacity}, ""}});
}

UiFrame SceneCapture::ui() const {
  UiFrame frame;
  const Ui* ui = world_.find<Ui>();
  if (!ui) return frame;
  frame.referenceWidth = static_cast<float>(ui->screenSize().width);
  frame.referenceHeight = static_cast<float>(ui->screenSize().height);
  for (const GameObject* o : ui->elementObjects()) addUiItems(*o, world_.assetRoot(), ui->screenSize(), frame.items);
  // Stable, so items of equal order keep the order they were collected in: orders 0, 5, 0 become
  // 0, 0, 5 with the first 0 still ahead of the other.
  std::stable_sort(frame.items.begin(), frame.items.end(), [](const UiItem& a, const UiItem& b) { return a.order < b.order; });
  // Appended after the sort with the largest order, so labels follow every canvas item and keep
  // their own sequence.
  for (const Label& l : ui->labels())
    frame.items.push_back({std::numeric_limits<int>::max(),
                           UiText{l.rect, l.text, static_cast<float>(l.style.fontSize), l.style.color, l.style.alignment, true}});
  // Has the same order value as the labels, so only being added last puts it over them.
  addFade(frame);
  return frame;
}

}  // namespace platform
