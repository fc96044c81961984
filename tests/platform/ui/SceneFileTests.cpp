/*
 * Loads a user interface from a JSON scene and checks that it behaves like one built in code. The
 * fixture writes the scene and its sprite into a temporary directory, lists the scene in the world
 * and opens it, so each test starts with the objects in place. The tests then read the fields, the
 * laid-out rectangles and the effect of the listeners that the file attaches to the button and the
 * slider. Some values in the file lie outside their range on purpose, to show that loading clamps
 * them.
 */
#include "UiWorld.h"
#include "platform/core/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using namespace platform;
using testing_support::TempDir;
using testing_support::TraceLog;

namespace {

// A health bar in the top-left corner, a doubled Heal button with a caption that refills it,
// and a volume slider.
const char* kHud = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"renderMode": "ScreenCamera", "camera": "Main Camera", "sortingOrder": 2}},
     {"type": "RectTransform"}],
   "children": [
     {"name": "Health", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "anchoredPosition": [20, -20], "sizeDelta": [300, 40]}},
        {"type": "Image", "fields": {"sprite": "ui/bar.png", "color": [1, 0, 0], "fillAmount": 3, "raycastTarget": false}}]},
     {"name": "Heal", "scale": [2, 2, 1], "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 40]}},
        {"type": "Image", "enabled": false},
        {"type": "Button", "fields": {"onClick": [
           {"target": "Canvas/Health", "component": "Image", "method": "setFillAmount", "arg": -2},
           {"target": "Canvas/Heal/Caption", "component": "Text", "method": "setText", "arg": "Healed"}]}}],
      "children": [
        {"name": "Caption", "components": [
           {"type": "RectTransform"},
           {"type": "Text", "fields": {"text": "Heal", "fontSize": 18, "alignment": "MiddleCenter", "raycastTarget": true}}]}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 30]}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 30, "onValueChanged": [
           {"target": "Canvas/Health", "component": "Image", "method": "setFillAmount", "arg": 0.5}]}}]}]},
  {"name": "Main Camera", "components": [{"type": "Camera"}]}]})";

class UiSceneFile : public uitest::UiWorld {
public:
  // The files must be written and the asset root and build list set before openScene, which reads
  // through them. The sprite holds plain text, not a picture; the tests look at its path, not its
  // pixels.
  UiSceneFile() {
    dir.write("ui/bar.png", "png");
    dir.write("scenes/hud.json", kHud);
    world.setAssetRoot(dir.path());
    world.setBuildList({{"Hud", "scenes/hud.json"}});
    world.openScene(0);
  }
  template <class T>
  T& at(const char* path) {
    GameObject* o = world.findPath(path);
    // Throws with the path in the message, so a wrong path or a missing component fails the test
    // readably instead of dereferencing null.
    if (!o || !o->getComponent<T>()) throw std::runtime_error(std::string("missing ") + path);
    return *o->getComponent<T>();
  }
  TempDir dir;
};

TEST_F(UiSceneFile, FieldsLoadByName) {
  auto& canvas = at<Canvas>("Canvas");
  EXPECT_EQ(canvas.renderMode, CanvasRenderMode::ScreenCamera);
  // The file names the camera before it lists it, so the reference has to be resolved after the
  // later object exists.
  EXPECT_EQ(canvas.camera.get(), &at<Camera>("Main Camera"));
  EXPECT_EQ(canvas.sortingOrder, 2);

  auto& health = at<Image>("Canvas/Health");
  ASSERT_NE(health.sprite, nullptr);
  EXPECT_EQ(health.sprite->path, "ui/bar.png");
  // The file gives three colour channels; alpha comes out as 1.
  EXPECT_EQ(health.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(health.fillAmount(), 1);  // 3 in the file
  EXPECT_FALSE(health.raycastTarget);
  EXPECT_FALSE(at<Image>("Canvas/Heal").enabled());

  auto& caption = at<Text>("Canvas/Heal/Caption");
  EXPECT_EQ(caption.text(), "Heal");
  EXPECT_EQ(caption.fontSize, 18);
  EXPECT_EQ(caption.alignment, TextAlignment::MiddleCenter);
  EXPECT_TRUE(caption.raycastTarget);
  EXPECT_EQ(at<Slider>("Canvas/Volume").value(), 10);  // 30 in the file
}

TEST_F(UiSceneFile, RectanglesLayOutFromTheFile) {
  EXPECT_EQ(at<RectTransform>("Canvas/Health").screenRect(), (Rect{20, 660, 300, 40}));
  // Heal leaves its pivot at the default centre, so doubling 100 x 40 about (640, 360) gives a
  // corner at 640 - 100 and 360 - 40. Caption has default fields and fills Heal, taking on its
  // scale.
  EXPECT_EQ(at<RectTransform>("Canvas/Heal").screenRect(), (Rect{540, 320, 200, 80}));
  EXPECT_EQ(at<RectTransform>("Canvas/Heal/Caption").screenRect(), (Rect{540, 320, 200, 80}));
  EXPECT_EQ(at<RectTransform>("Canvas/Volume").screenRect(), (Rect{0, 0, 1280, 30}));
}

TEST_F(UiSceneFile, TappingTheButtonThroughItsCaptionRunsItsListeners) {
  TraceLog trace(world, true);
  // The caption lies above the button and is a raycast target, so it receives the press, which
  // then bubbles up to Heal.
  EXPECT_EQ(ui().receiverAt({640, 360}), world.findPath("Canvas/Heal/Caption"));
  EXPECT_TRUE(ui().tap(*world.findPath("Canvas/Heal")).clicked);
  EXPECT_EQ(at<Image>("Canvas/Health").fillAmount(), 0);  // -2 from the listener, clamped
  EXPECT_EQ(at<Text>("Canvas/Heal/Caption").text(), "Healed");
  EXPECT_TRUE(trace.has("text Canvas/Heal/Caption Healed"));

  ui().pointerDown({320, 10});
  ui().pointerUp({320, 10});
  // The slider spans the 1280 wide screen, so x 320 is a quarter of the way along the range 0 to
  // 10.
  EXPECT_EQ(at<Slider>("Canvas/Volume").value(), 2.5f);
  // The listener passes the 0.5 written in the file, not the slider's value, which would have been
  // clamped to 1.
  EXPECT_EQ(at<Image>("Canvas/Health").fillAmount(), 0.5f);
}

}  // namespace
