#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/ViewMath.h"

namespace platform {

namespace {

// Diffuse and ambient light are worked out a vertex (the primitives' faces are flat or smooth and
// small); a pixel adds the texture, the shadow lookups, the sun's highlight, the water and the fog.
// Textures repeat in world metres, laid on the plane across the face's main axis, so a long slab
// repeats its tile instead of stretching it.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aSurface;  // texture layer (< 0: none), 1 / tile, specular, shininess
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamera;
uniform vec3 uViewForward;
out vec4 vAmbient;
out vec3 vSunlit;
out vec4 vShadow;  // the point in the shadow map, and its depth along the view for the fog
#if SURFACE != PLAIN
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vSurface;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormalMatrix * aNormal);
  vAmbient = vec4(aColor.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5), aColor.a);
  vSunlit = aColor.rgb * uSunColor * max(dot(n, uToSun), 0.0);
  vShadow = vec4((uSunViewProjection * world).xyz * 0.5 + 0.5, dot(world.xyz - uCamera, uViewForward));
#if SURFACE != PLAIN
  vWorld = world.xyz;
  vNormal = n;
  vSurface = aSurface;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec4 vAmbient;
in vec3 vSunlit;
in vec4 vShadow;
#if SURFACE != PLAIN
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vSurface;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
uniform sampler2DShadow uShadowMap;
uniform float uTexel;
uniform sampler2DArray uTextures;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uCamera;
uniform float uTime;
out vec4 outColor;

vec2 faceCoordinates(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  return a.x >= a.z ? vec2(p.z, -p.y) : vec2(p.x, -p.y);
}

// The water's normal: a few crossing waves travelling with time, tilting an upward face.
vec3 rippled(vec3 n, vec2 p) {
  vec2 slope = vec2(0.0);
  const vec3 waves[4] = vec3[4](vec3(0.8, 0.6, 1.9), vec3(-0.5, 0.85, 2.7), vec3(0.2, -1.0, 4.3), vec3(-0.9, -0.3, 6.1));
  for (int i = 0; i < 4; ++i) {
    float k = waves[i].z;
    slope += waves[i].xy * (0.05 * cos(dot(waves[i].xy, p) * k + uTime * sqrt(9.8 * k)));
  }
  return normalize(n + vec3(slope.x, 0.0, slope.y) * step(0.5, n.y));
}

void main() {
  float sun = 1.0;
  // Faces turned from the sun get no sunlight to shadow, and points outside the map are lit.
  bool inMap = all(greaterThan(vShadow.xy, vec2(0.0))) && all(lessThan(vShadow.xy, vec2(1.0)));
  if (inMap && vSunlit.r + vSunlit.g + vSunlit.b > 0.0) {
#if SHADOW_TAPS == 1
    sun = texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0) - 0.0015));
#elif SHADOW_TAPS == 4
    vec3 s = vec3(vShadow.xy, min(vShadow.z, 1.0) - 0.0008);
    sun = 0.25 * (texture(uShadowMap, s + vec3(-uTexel, -uTexel, 0.0)) + texture(uShadowMap, s + vec3(uTexel, -uTexel, 0.0)) +
                  texture(uShadowMap, s + vec3(-uTexel, uTexel, 0.0)) + texture(uShadowMap, s + vec3(uTexel, uTexel, 0.0)));
#endif
  }
  vec3 c = vAmbient.rgb + vSunlit * sun;
#if SURFACE != PLAIN
  vec2 uv = faceCoordinates(vWorld, vNormal) * vSurface.y;
#if SURFACE == WATER
  uv += uTime * vec2(0.011, 0.007);
#endif
  c *= texture(uTextures, vec3(uv, vSurface.x)).rgb;
#if SURFACE == WATER || HIGHLIGHTS
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCamera - vWorld);
#endif
#if SURFACE == WATER
#if RIPPLES
  n = rippled(n, vWorld.xz);
#endif
  float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
  c = mix(c, skyColour(reflect(-toEye, n)), fresnel);
#endif
#if HIGHLIGHTS
  if (dot(n, uToSun) > 0.0)
    c += uSunColor * (vSurface.z * sun * pow(max(dot(n, normalize(uToSun + toEye)), 0.0), vSurface.w));
#endif
#endif
  float fog = clamp((vShadow.w - uFog.x) * uFog.y, 0.0, 1.0);
  outColor = vec4(mix(c, uFogColor, fog), vAmbient.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen at the far plane; the view direction of each corner is
// linear in screen space, so it interpolates exactly.
const char* const kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vDirection = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
out vec4 outColor;
void main() { outColor = vec4(skyColour(normalize(vDirection)), 1.0); }
)";

// The sky's colour in a direction: the lit shader's water mirrors the same sky. At an eighth
// below the horizon and lower it is the bottom colour alone.
const char* const kSkyGradient = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
vec3 skyColour(vec3 d) {
  return d.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(d.y)) : mix(uSkyHorizon, uSkyBottom, min(-d.y * 8.0, 1.0));
}
)";

std::string source(const char* body, const char* library = "", const std::string& defines = "") {
  return "#version 330 core\n" + defines + library + body;
}

// The lit program's switches: the shadow lookups a pixel, what the surface needs, the sun's
// highlights (on shiny surfaces at the levels that have them), the water's ripples.
std::string litDefines(int shadowTaps, SceneRenderer::Surface surface, const QualityLevel& quality) {
  using S = SceneRenderer::Surface;
  auto flag = [](bool on) { return on ? "1\n" : "0\n"; };
  bool highlights = quality.specular && (surface == S::Shiny || surface == S::Water);
  return "#define PLAIN 0\n#define WATER 3\n#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define SURFACE " +
         std::to_string(static_cast<int>(surface)) + "\n#define HIGHLIGHTS " + flag(highlights) + "#define RIPPLES " +
         flag(quality.rippledWater);
}

// Flat things (ground, tracks, lines painted on them) would shadow only what lies under them, and
// drawing them would fill most of the shadow map: they are left out of it.
bool castsShadow(const DrawItem& item, float boundingRadius) {
  const glm::mat4& m = item.world;
  float halfHeight = item.shape == Shape::Plane ? 0.0f : item.shape == Shape::Capsule || item.shape == Shape::Cylinder ? 1.0f : 0.5f;
  float verticalHalfExtent = 0.5f * std::abs(m[0].y) + halfHeight * std::abs(m[1].y) + 0.5f * std::abs(m[2].y);
  return verticalHalfExtent >= 0.02f * boundingRadius;
}

// The item's material, or null when it has none (or names none the table holds).
const Material* materialOf(const DrawItem& item, const MaterialTable* materials) {
  if (!materials || item.material < 0 || static_cast<std::size_t>(item.material) >= materials->materials().size()) return nullptr;
  return &materials->materials()[static_cast<std::size_t>(item.material)];
}

SceneRenderer::Surface surfaceOf(const Material* m) {
  using S = SceneRenderer::Surface;
  if (!m) return S::Plain;
  if (m->water) return S::Water;
  return m->specular > 0 ? S::Shiny : S::Matte;
}

// Opaque items are drawn band by band, nearest first; the bands grow with distance by a factor of
// about 1.4, so what lies in front mostly hides what lies behind before that is shaded.
int distanceBand(float distance) { return static_cast<int>(std::floor(2 * std::log2(std::max(distance, 1.0f)))); }

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The view direction through a point of the screen (-1..1 each way), as the sky's vertices make it.
struct SkyCorners {
  Vec3 forward, right, up;
  Vec3 through(float x, float y) const { return forward + x * right + y * up; }
};

// The first row and one past the last of a `height`-row view whose sky is not wholly the bottom
// colour; the rest shows that colour alone, which the frame's clear puts there for less. Along a
// row "more than an eighth below the horizon" is the region under a convex function, so a row
// shows more than the bottom colour exactly when one of its ends does.
std::pair<int, int> skyRows(const SkyCorners& sky, int height) {
  int first = height, last = -1;
  for (int row = 0; row < height; ++row) {
    float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(height) * 2 - 1;
    for (float x : {-1.0f, 1.0f}) {
      Vec3 d = sky.through(x, y);
      if (d.y + glm::length(d) / 8 > 0) first = std::min(first, row), last = std::max(last, row);
    }
  }
  return {first, last + 1};
}

void setVec3(const GlProgram& p, const char* name, Vec3 v) { glUniform3f(p.uniform(name), v.x, v.y, v.z); }
void setMatrix(const GlProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.uniform(name), 1, GL_FALSE, &m[0][0]);
}
void setSky(const GlProgram& p, const Environment& env) {
  setVec3(p, "uSkyTop", rgb(env.skyTop));
  setVec3(p, "uSkyHorizon", rgb(env.skyHorizon));
  setVec3(p, "uSkyBottom", rgb(env.skyBottom));
}

}  // namespace

struct SceneRenderer::Instance {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  Color color;
  glm::vec4 surface;  // texture layer (-1: none), 1 / tile, specular, shininess
};

// A run of consecutive instances of one shape at one level of detail and of one kind of surface.
struct SceneRenderer::Batch {
  Shape shape;
  Detail detail;
  Surface surface;
  std::size_t first;
  std::size_t count;
};

struct SceneRenderer::Keyed {
  const DrawItem* item;
  float distance;  // from the view: the sort key
  Detail detail;
  Surface surface;
};

SceneRenderer::SceneRenderer()
    : depthOnly_(source(kDepthVertex), source(kDepthFragment)), sky_(source(kSkyVertex), source(kSkyFragment, kSkyGradient)) {
  PrimitiveMeshes meshes = buildPrimitiveMeshes();
  ranges_ = meshes.ranges;
  glGenVertexArrays(1, &meshArray_);
  glGenVertexArrays(1, &emptyArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(meshArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes.vertices.size() * sizeof(MeshVertex)), meshes.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes.indices.size() * sizeof(std::uint32_t)),
               meshes.indices.data(), GL_STATIC_DRAW);
  for (GLuint a = 2; a <= 10; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &meshArray_);
  glDeleteVertexArrays(1, &emptyArray_);
}

// Opaque items near to far, so that what lies in front hides what lies behind before it is
// shaded; translucent ones far to near. A batch is a run of one shape at one detail. Each list keeps only the
// items inside its view: the camera's, or for the shadows the sun's.
void SceneRenderer::sortItems(const SceneFrame& frame, const glm::mat4& viewProjection, const glm::mat4& sunViewProjection) {
  Frustum inView = frustumOf(viewProjection), inSun = frustumOf(sunViewProjection);
  const View& v = frame.view;
  // Pixels on screen that a bounding radius covers at one metre's distance.
  float pixelsAtOneMetre = 0.5f * static_cast<float>(v.height) * quality_.renderScale / std::tan(glm::radians(v.fieldOfView) / 2);
  Vec3 forward = v.rotation * kForward;
  // The cheap levels leave out more of what is tiny on screen, and only what is near the camera
  // casts a shadow.
  bool cheap = quality_.shadowResolution < kCheapBelow;
  float smallestPixels = cheap ? 1.0f : 0.5f;
  float shadowReach = cheap ? kCheapShadowReach : std::numeric_limits<float>::max();
  std::vector<Keyed> opaque, shadowing, translucent;
  const MaterialTable* materials = frame.materials.get();
  for (const DrawItem& item : frame.items) {
    if (item.shape == Shape::Mesh || item.color.a <= 0) continue;
    glm::vec4 b = boundsOf(item);
    float centre = glm::length(Vec3(b) - v.position);
    // Wholly past the fog's end it would show only the fog's colour; too small it would show at most a pixel.
    bool pastFog = glm::dot(Vec3(b) - v.position, forward) - b.w > frame.environment.fogEnd;
    bool seen = !pastFog && b.w * pixelsAtOneMetre >= smallestPixels * centre && touches(inView, Vec3(b), b.w);
    float pixels = b.w * pixelsAtOneMetre / std::max(centre, 1e-3f);
    Detail detail = pixels < kCoarseBelowPixels ? Detail::Coarse : pixels < kMediumBelowPixels ? Detail::Medium : Detail::Fine;
    Surface surface = surfaceOf(materialOf(item, materials));
    if (item.color.a < 1) {
      if (seen) translucent.push_back({&item, centre, detail, surface});
      continue;
    }
    // Opaque ones by the far end of their bounds: of things layered on one another (ground,
    // track, lane lines) the smaller comes first and hides the larger under it.
    if (seen) opaque.push_back({&item, centre + b.w, detail, surface});
    if (shadows() && centre - b.w < shadowReach && castsShadow(item, b.w) && touches(inSun, Vec3(b), b.w))
      shadowing.push_back({&item, centre + b.w, Detail::Coarse, Surface::Plain});
  }
  // Near bands first, and within a band by how the item is drawn, so that a band is a few batches.
  auto nearFirst = [](const Keyed& a, const Keyed& b) {
    auto key = [](const Keyed& k) { return std::tuple{distanceBand(k.distance), k.surface, k.item->shape, k.detail}; };
    return key(a) < key(b);
  };
  std::stable_sort(opaque.begin(), opaque.end(), nearFirst);
  // Depth alone, no colour, and always coarse: the order matters little, and one batch a shape is fewest.
  std::stable_sort(shadowing.begin(), shadowing.end(), [](const Keyed& a, const Keyed& b) { return a.item->shape < b.item->shape; });
  std::stable_sort(translucent.begin(), translucent.end(), [](const Keyed& a, const Keyed& b) { return a.distance > b.distance; });

  instances_.clear();
  opaque_ = batch(opaque, materials);
  shadowing_ = batch(shadowing, materials);
  translucent_ = batch(translucent, materials);
}

// Appends the items' instances and returns their batches: one a run of one shape at one detail
// and of one kind of surface.
std::vector<SceneRenderer::Batch> SceneRenderer::batch(const std::vector<Keyed>& keyed, const MaterialTable* materials) {
  std::vector<Batch> batches;
  for (const Keyed& k : keyed) {
    const DrawItem& item = *k.item;
    const Batch* last = batches.empty() ? nullptr : &batches.back();
    if (!last || last->shape != item.shape || last->detail != k.detail || last->surface != k.surface)
      batches.push_back({item.shape, k.detail, k.surface, instances_.size(), 0});
    ++batches.back().count;
    glm::vec4 surface{-1, 1, 0, 1};
    if (const Material* m = materialOf(item, materials)) surface = {static_cast<float>(item.material), 1 / m->tile, m->specular, m->shininess};
    instances_.push_back({item.world, glm::transpose(glm::inverse(glm::mat3(item.world))), item.color, surface});
  }
  return batches;
}

// The lit program for `surface` at this quality level, compiled the first time it is asked for.
const GlProgram& SceneRenderer::lit(Surface surface) {
  int taps = !shadows() ? 0 : quality_.shadowResolution >= kSoftShadowsFrom ? 4 : 1;
  std::string defines = litDefines(taps, surface, quality_);
  auto& p = litPrograms_[defines];
  if (!p) p = std::make_unique<GlProgram>(source(kLitVertex, "", defines), source(kLitFragment, kSkyGradient, defines));
  return *p;
}

void SceneRenderer::upload() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  std::size_t bytes = instances_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max<std::size_t>(bytes, 2 * instanceCapacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// With `lit`, each batch is drawn with the lit program of its surface; else with the program in use.
void SceneRenderer::drawBatches(const std::vector<Batch>& batches, bool lit) const {
  glBindVertexArray(meshArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GlProgram* inUse = nullptr;
  for (const Batch& b : batches) {
    if (const GlProgram* p = framePrograms_[static_cast<std::size_t>(b.surface)]; lit && p != inUse) (inUse = p)->use();
    auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(b.first * sizeof(Instance) + offset); };
    for (GLuint column = 0; column < 4; ++column)
      glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
      glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            at(offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, surface)));
    const IndexRange& r = ranges_[static_cast<std::size_t>(b.detail)][static_cast<std::size_t>(b.shape)];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(r.first * sizeof(std::uint32_t)), static_cast<GLsizei>(b.count));
  }
}

void SceneRenderer::drawShadows(const glm::mat4& sunViewProjection) {
  shadowMap_.ensure(quality_.shadowResolution);
  shadowMap_.beginDrawing();
  depthOnly_.use();
  setMatrix(depthOnly_, "uViewProjection", sunViewProjection);
  // The sun's view is not mirrored; drawing back faces only keeps lit faces from shadowing themselves.
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2);
  drawBatches(shadowing_, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
}

void SceneRenderer::setUpLit(const SceneFrame& frame, const glm::mat4& viewProjection, const glm::mat4& sunViewProjection) {
  if (shadows()) shadowMap_.bindTexture(0);
  textures_.bind(1, quality_.textureMipSkip, quality_.blendMips);
  for (Surface surface : {Surface::Plain, Surface::Matte, Surface::Shiny, Surface::Water}) {
    const GlProgram& p = lit(surface);
    setLitUniforms(p, frame, viewProjection, sunViewProjection);
    framePrograms_[static_cast<std::size_t>(surface)] = &p;
  }
}

void SceneRenderer::setLitUniforms(const GlProgram& p, const SceneFrame& frame, const glm::mat4& viewProjection,
                                   const glm::mat4& sunViewProjection) const {
  const Environment& env = frame.environment;
  p.use();
  setMatrix(p, "uViewProjection", viewProjection);
  setMatrix(p, "uSunViewProjection", sunViewProjection);
  setVec3(p, "uToSun", -glm::normalize(env.sunDirection));
  setVec3(p, "uSunColor", rgb(env.sunColor));
  setVec3(p, "uSkyAmbient", rgb(env.skyAmbient));
  setVec3(p, "uGroundAmbient", rgb(env.groundAmbient));
  setVec3(p, "uCamera", frame.view.position);
  setVec3(p, "uViewForward", frame.view.rotation * kForward);
  setVec3(p, "uFogColor", rgb(env.fogColor));
  float span = std::max(env.fogEnd - env.fogStart, 1e-3f);
  glUniform2f(p.uniform("uFog"), env.fogStart, 1 / span);
  if (shadows()) {
    glUniform1i(p.uniform("uShadowMap"), 0);
    glUniform1f(p.uniform("uTexel"), 0.75f / static_cast<float>(quality_.shadowResolution));
  }
  glUniform1i(p.uniform("uTextures"), 1);
  // Wrapped to an hour, so that a float keeps the waves' phase exact in long sessions.
  glUniform1f(p.uniform("uTime"), static_cast<float>(std::fmod(frame.time, 3600.0)));
  setSky(p, env);
}

void SceneRenderer::drawSky(const SceneFrame& frame, int width, int height) const {
  const View& v = frame.view;
  const Environment& env = frame.environment;
  float tanHalf = std::tan(glm::radians(v.fieldOfView) / 2);
  float aspect = static_cast<float>(v.width) / static_cast<float>(std::max(v.height, 1));
  SkyCorners corners{v.rotation * kForward, v.rotation * kRight * (tanHalf * aspect), v.rotation * kUp * tanHalf};
  auto [first, end] = skyRows(corners, height);
  sky_.use();
  setVec3(sky_, "uForward", corners.forward);
  setVec3(sky_, "uRight", corners.right);
  setVec3(sky_, "uUp", corners.up);
  setSky(sky_, env);
  // Drawn even over no rows: a draw with the sky's program, which samples no texture, lets the
  // software rasteriser drop the lit draws' textures; one kept after it was deleted (the shadow
  // map that a quality change replaces) would never be freed.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, first, width, std::max(end - first, 0));
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawTranslucent() const {
  if (translucent_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawBatches(translucent_, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::draw(const SceneFrame& frame) {
  const View& v = frame.view;
  glm::mat4 viewProjection = platform::viewProjection(v);
  Vec3 focus = v.position + v.rotation * kForward * (kShadowRadius * 0.6f);
  glm::mat4 sun = shadows() ? sunViewProjection(frame.environment.sunDirection, focus, kShadowRadius, quality_.shadowResolution)
                            : glm::mat4(1);
  sortItems(frame, viewProjection, sun);
  upload();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  if (shadows()) drawShadows(sun);

  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.width) * quality_.renderScale)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.height) * quality_.renderScale)));
  bool offscreen = w != v.width || h != v.height || quality_.antiAliasing > 1;
  if (offscreen) {
    target_.ensure(w, h, quality_.antiAliasing);
    target_.bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, v.width, v.height);
  }
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  Vec3 bottom = rgb(frame.environment.skyBottom);
  glClearColor(bottom.x, bottom.y, bottom.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  textures_.ensure(frame.materials.get());
  setUpLit(frame, viewProjection, sun);
  drawBatches(opaque_, true);
  drawSky(frame, w, h);
  drawTranslucent();
  if (offscreen) target_.showOn(v.width, v.height);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace platform
