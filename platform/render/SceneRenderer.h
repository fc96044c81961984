#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/QualityTable.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/ShadowMap.h"

namespace platform {

// Draws a scene frame with OpenGL 3.3 into the window's framebuffer (the view's size): opaque
// items near to far, then the sky gradient where nothing was drawn, then translucent items far to
// near; a sun with soft shadows and highlights, hemisphere ambient light and distance fog; items of
// a material textured by it, and water rippling with the frame's time and mirroring the sky. The
// quality level sets the shadow map's size (and with it hard or soft edges), the share of the
// window the scene is drawn at, anti-aliasing, the texture size and the highlights.
// Needs a current OpenGL context for its whole life.
class SceneRenderer {
public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // What a lit item's surface asks of the lit program: a colour alone, a texture, a texture with
  // the sun's highlights, water. Each kind has a program of its own, so a pixel pays only for what
  // its surface needs (a software rasteriser runs every branch of a program for every pixel).
  enum class Surface { Plain, Matte, Shiny, Water };

  void setQuality(const QualityLevel& level) { quality_ = level; }
  const QualityLevel& quality() const { return quality_; }
  void draw(const SceneFrame& frame);

  // Metres around the view's focus that the shadow map covers; farther away nothing is shadowed.
  static constexpr float kShadowRadius = 45;
  // Shadow maps this size or larger get soft edges (four filtered lookups a pixel); smaller ones
  // one filtered lookup, whose edge is about a texel wide. The four cost a software rasteriser
  // on two cores a third of Medium's frame, so they start at High.
  static constexpr int kSoftShadowsFrom = 2048;
  // Shadow maps smaller than this belong to the cheap levels (VeryLow and Low).
  static constexpr int kCheapBelow = 1024;
  // Round items whose bounding radius covers fewer pixels than this are drawn with the coarse
  // meshes, and below the second figure with the medium ones. The bounds are loose (a sphere's is
  // 1.5 times its radius), so a coarse sphere's outline strays from the fine one's by about half a
  // pixel at most, and a medium one's by about a pixel.
  static constexpr float kCoarseBelowPixels = 10;
  static constexpr float kMediumBelowPixels = 48;
  // At the cheap levels only items within this many metres of the camera cast a shadow.
  static constexpr float kCheapShadowReach = 30;

private:
  struct Instance;
  struct Batch;
  struct Keyed;

  bool shadows() const { return quality_.shadowResolution > 0; }
  const GlProgram& lit(Surface surface);
  void sortItems(const SceneFrame& frame, const glm::mat4& viewProjection, const glm::mat4& sunViewProjection);
  std::vector<Batch> batch(const std::vector<Keyed>& keyed, const MaterialTable* materials);
  void upload();
  void drawBatches(const std::vector<Batch>& batches, bool lit) const;
  void drawShadows(const glm::mat4& sunViewProjection);
  // Binds the shadow map and textures and gives every lit program the frame's light and time.
  void setUpLit(const SceneFrame& frame, const glm::mat4& viewProjection, const glm::mat4& sunViewProjection);
  void setLitUniforms(const GlProgram& p, const SceneFrame& frame, const glm::mat4& viewProjection,
                      const glm::mat4& sunViewProjection) const;
  // The sky where nothing was drawn, over the rows of the `width` x `height` drawing that show more
  // than its bottom colour.
  void drawSky(const SceneFrame& frame, int width, int height) const;
  void drawTranslucent() const;

  QualityLevel quality_ = kQualityTable[2];
  std::map<std::string, std::unique_ptr<GlProgram>> litPrograms_;  // by their switches
  std::array<const GlProgram*, 4> framePrograms_{};                   // this frame's, by surface
  GlProgram depthOnly_;
  GlProgram sky_;
  unsigned meshArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0, emptyArray_ = 0;
  std::size_t instanceCapacity_ = 0;
  ShadowMap shadowMap_;
  MaterialTextures textures_;
  RenderTarget target_;
  std::vector<Instance> instances_;
  std::vector<Batch> opaque_, shadowing_, translucent_;
  std::array<std::array<IndexRange, 5>, kDetails> ranges_;  // each shape's indices in the shared mesh, by detail
};

}  // namespace platform
