/*
 * Turns camera, light and batch calls into GL draws, keeping what they share in one State object.
 * A frame begins by resetting the GL state and the shadow, may then render casters into a depth
 * map, and goes on to scene draws, lines and quads. Scene and shadow draws take the same path and
 * differ in the program and in the current view-projection matrix, which the shadow pass swaps in
 * and its end restores. Programs are built on first use and kept, while meshes and textures come
 * from a cache that is told the current frame number.
 */
#include "platform/render/gl/gl_render_device.h"

#include <GLES3/gl3.h>

#include <map>
#include <stdexcept>

#include "platform/render/gl/gl_attributes.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_quad_drawer.h"
#include "platform/render/gl/gl_resource_cache.h"

namespace lump::gl {
namespace {

constexpr uint64_t kEvictEveryFrames = 60;
constexpr uint64_t kMaxIdleFrames = 300;

// Constant values for attributes a mesh lacks (attribute arrays disabled).
void SetAttributeDefaults() {
  // These values belong to the context, not to a VAO, so a VAO that leaves one of these arrays
  // disabled reads them.
  glVertexAttrib4f(kNormal, 0, 0, -1, 0);
  glVertexAttrib4f(kTangent, 1, 0, 0, 1);
  for (GLuint c = 0; c < 4; ++c) glVertexAttrib4f(kUv0 + c, 0, 0, 0, 0);
  glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void SetVectorUniform(GLenum type, GLint location, const Vector4& v) {
  // GL rejects a glUniform call that does not match the type declared in the shader, so the
  // declared type picks the call and surplus components are dropped. An int takes x cut toward
  // zero: 2.7 becomes 2.
  switch (type) {
    case GL_FLOAT:
      glUniform1f(location, v.x);
      break;
    case GL_FLOAT_VEC2:
      glUniform2f(location, v.x, v.y);
      break;
    case GL_FLOAT_VEC3:
      glUniform3f(location, v.x, v.y, v.z);
      break;
    case GL_FLOAT_VEC4:
      glUniform4f(location, v.x, v.y, v.z, v.w);
      break;
    case GL_INT:
      glUniform1i(location, static_cast<GLint>(v.x));
      break;
    default:
      break;  // matrices and others are not material properties
  }
}

// Points become a strip that faces the camera, so width is in world units
// whatever the driver's line width limits are.
void BuildRibbon(std::span<const Vector3> points, float width, Vector3 eye,
                 std::vector<Vector3>& out) {
  out.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    // An inner point takes its direction from both neighbours, so the two segments meeting there
    // share one pair of vertices and leave no gap. The first and last points use their single
    // neighbour.
    Vector3 prev = points[i > 0 ? i - 1 : i], next = points[i + 1 < points.size() ? i + 1 : i];
    Vector3 along = (next - prev).Normalized();
    Vector3 side = Vector3::Cross(along, eye - points[i]).Normalized();
    // A line running straight at the eye has no sideways direction of its own, as the cross
    // product is zero; world up then supplies one.
    if (side == Vector3::Zero()) side = Vector3::Cross(along, Vector3::Up()).Normalized();
    // Each point adds a pair in the same order, which is what a triangle strip needs: 3 points
    // make 6 vertices and 4 triangles. A width of 0.2 puts them 0.1 to either side.
    out.push_back(points[i] - side * (width * 0.5f));
    out.push_back(points[i] + side * (width * 0.5f));
  }
}

// Sizes both the depth texture and the shadow pass's viewport, which must agree for the pass to
// fill the map.
constexpr GLsizei kShadowMapSize = 1024;

// The shadow pass runs each caster's own vertex shader (so baked crowds cast
// the pose they show) with a fragment stage that only writes depth.
constexpr const char* kDepthOnlyFragment =
    "#version 300 es\nprecision mediump float;\nvoid main() {}\n";

// Clip space [-1, 1] to shadow map coordinates [0, 1].
const Matrix4x4 kClipToTexture =
    Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});

}  // namespace

// The maps own their programs through unique_ptr, so a reference returned by Program or
// ShadowProgram stays valid as more are added. Both maps are keyed by the same shader names.
struct GlRenderDevice::State {
  explicit State(std::string dir) : shaders(std::move(dir)) {}

  ShaderLibrary shaders;
  std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs;
  GlResourceCache cache;
  GlQuadDrawer quads;
  std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> shadowPrograms;
  GLuint instanceBuffer = 0, lineVao = 0, lineBuffer = 0, whiteTexture = 0;
  GLuint shadowTexture = 0, shadowFramebuffer = 0;
  ShadowState shadow;  // strength 0 until a shadow pass ran this frame
  // Kept between line draws so that its storage is reused.
  std::vector<Vector3> ribbon;
  Matrix4x4 viewProjection;
  CameraState camera;
  DirectionalLightState light;
  uint64_t frame = 0;

  GlProgram& Program(const std::string& name) {
    auto it = programs.find(name);
    if (it != programs.end()) return *it->second;
    // The program is built before it is put in the map, so a shader that throws leaves no entry
    // behind and is tried again on the next request.
    auto program = std::make_unique<GlProgram>(shaders.Get(name), shaders.Directory());
    return *programs.emplace(name, std::move(program)).first->second;
  }

  GlProgram& ShadowProgram(const std::string& name) {
    auto it = shadowPrograms.find(name);
    if (it != shadowPrograms.end()) return *it->second;
    // Changing a copy leaves the source that Program uses as it was. Mesh attributes and instance
    // layout stay the same, so slots get the same locations and a batch's data fits both programs.
    ShaderProgramSource source = shaders.Get(name);
    source.fragment = kDepthOnlyFragment;
    auto program = std::make_unique<GlProgram>(source, shaders.Directory());
    return *shadowPrograms.emplace(name, std::move(program)).first->second;
  }

  void UseProgram(GlProgram& p) {
    // Uniform values are stored per program, so one last used under another camera or light would
    // still hold the old values; hence they are sent again on each call. GL ignores location -1,
    // which lets a shader leave out the uniforms it has no use for.
    glUseProgram(p.Handle());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
    Vector3 d = light.direction.Normalized();
    glUniform3f(p.lightDirection, d.x, d.y, d.z);
    glUniform3f(p.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(p.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(p.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    glUniform1f(p.time, camera.time);
    if (p.shadowMatrix >= 0) {
      // The scale applies before the translation: a clip coordinate of -1 becomes -0.5 and then 0,
      // while 1 becomes 0.5 and then 1.
      Matrix4x4 toMap = kClipToTexture * shadow.viewProjection;
      glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, toMap.m);
      glUniform1f(p.shadowStrength, shadow.strength);
      glActiveTexture(GL_TEXTURE0 + GlProgram::kShadowUnit);
      glBindTexture(GL_TEXTURE_2D, shadowTexture);
    }
  }

  // One instanced draw of `batch` with `program`, whose uniforms are set.
  void Draw(GlProgram& program, const InstancedBatch& batch) {
    // The mesh, and in ApplyMaterial the textures, are fetched before the VAO and instance buffer
    // are bound, so bindings made during an upload cannot disturb the draw.
    const GpuMesh& mesh = cache.Mesh(*batch.mesh, frame);
    UseProgram(program);
    ApplyMaterial(program, batch.material);
    // The program's slot count sets the size of an instance, so instanceData must be packed for
    // this shader's layout and hold at least this many floats.
    size_t floats =
        static_cast<size_t>(InstancedBatch::FloatsPerInstance(program.Instances().slots)) *
        static_cast<size_t>(batch.instanceCount);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each draw lets the driver keep using the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)),
                 batch.instanceData.data(), GL_STREAM_DRAW);
    // Must follow the buffer binding above, because the attribute pointers capture the buffer
    // bound at the time.
    BindInstanceAttributes(program);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            batch.instanceCount);
    // The VAO belongs to the mesh and serves other programs too, so borrowed locations are
    // returned before it is unbound.
    RestoreMeshAttributes(program, mesh);
    glBindVertexArray(0);
  }

  // A depth texture that lit shaders sample with hardware comparison (a
  // sampler2DShadow), filtered for soft edges.
  void CreateShadowMap() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sample yields the result of comparing the given depth with the stored one, and passes when
    // it is less or equal. Linear filtering then blends neighbouring results instead of
    // neighbouring depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so colour output and reads are turned off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Every material uniform is set on every draw, so one material's values
  // never leak into the next material drawn with the same program.
  void ApplyMaterial(const GlProgram& p, const Material* m) {
    for (const GlProgram::MaterialUniform& u : p.MaterialUniforms()) {
      if (u.textureUnit >= 0) {
        // A missing material or texture falls back to white, which leaves a colour multiplied by
        // it unchanged.
        Texture2D* t = m ? m->FindTexture(u.property) : nullptr;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
        glBindTexture(GL_TEXTURE_2D, t ? cache.Texture(*t, frame) : whiteTexture);
        continue;
      }
      const Vector4* v = m ? m->Values().Find(u.property) : nullptr;
      SetVectorUniform(u.type, u.location, v ? *v : Vector4{});
    }
  }

  // The model matrix and the program's slots read the instance buffer; 12..15
  // stay off when the program has fewer slots.
  void BindInstanceAttributes(const GlProgram& p) {
    const std::vector<GLuint>& slots = p.SlotLocations();
    GLsizei stride = static_cast<GLsizei>(
        InstancedBatch::FloatsPerInstance(static_cast<int>(slots.size())) * sizeof(float));
    auto offset = [](size_t floats) {
      return reinterpret_cast<const void*>(floats * sizeof(float));
    };
    // A mat4 attribute takes four locations, one per column, at byte offsets 0, 16, 32 and 48.
    // Divisor 1 moves on once per instance instead of once per vertex.
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(kModel + c);
      glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride, offset(c * 4));
      glVertexAttribDivisor(kModel + c, 1);
    }
    // The mesh's VAO remembers the arrays an earlier program enabled. Clearing them first keeps a
    // program with fewer slots from fetching through old pointers with another stride.
    for (GLuint loc = kInstanced; loc < kAttributeCount; ++loc) glDisableVertexAttribArray(loc);
    for (size_t k = 0; k < slots.size(); ++k) {
      glEnableVertexAttribArray(slots[k]);
      glVertexAttribPointer(slots[k], 4, GL_FLOAT, GL_FALSE, stride,
                            offset(InstancedBatch::kMatrixFloats + k * 4));
      glVertexAttribDivisor(slots[k], 1);
    }
  }

  // Slots that borrowed a mesh location hand it back to the mesh's array.
  static void RestoreMeshAttributes(const GlProgram& p, const GpuMesh& mesh) {
    // The mesh's buffer replaces the instance buffer first, since an attribute pointer set
    // afterwards refers to the buffer bound now. Locations 12..15 need no restoring, as the mesh
    // does not use them.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    for (GLuint loc : p.SlotLocations())
      if (loc < kModel) mesh.RestoreAttribute(loc);
  }
};

// The GL context must be current before this runs: building State already creates the quad
// drawer's GL objects.
GlRenderDevice::GlRenderDevice(std::string shaderDirectory)
    : _state(std::make_unique<State>(std::move(shaderDirectory))) {
  glGenBuffers(1, &_state->instanceBuffer);
  glGenBuffers(1, &_state->lineBuffer);
  glGenVertexArrays(1, &_state->lineVao);
  glBindVertexArray(_state->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, _state->lineBuffer);
  // Position is the one array enabled here, tightly packed; DoDrawLines supplies the matrix and
  // colour as constants.
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_state->whiteTexture);
  glBindTexture(GL_TEXTURE_2D, _state->whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and this texture has a single level, so without
  // this setting it would be incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  SetAttributeDefaults();
  _state->CreateShadowMap();
}

GlRenderDevice::~GlRenderDevice() {
  // State's own members, including programs and the quad drawer, release their GL objects after
  // this body, so the context must stay current until the destructor has fully finished.
  glDeleteBuffers(1, &_state->instanceBuffer);
  glDeleteBuffers(1, &_state->lineBuffer);
  glDeleteVertexArrays(1, &_state->lineVao);
  glDeleteTextures(1, &_state->whiteTexture);
  glDeleteTextures(1, &_state->shadowTexture);
  glDeleteFramebuffers(1, &_state->shadowFramebuffer);
}

const InstanceLayout& GlRenderDevice::InstanceLayoutOf(const std::string& shader) {
  // The first request for a shader compiles it here, so this call can throw and needs the GL
  // context.
  return _state->Program(shader).Instances();
}

void GlRenderDevice::DoBeginFrame() {
  // Advancing first gives this frame's cache lookups a new number. Resetting the shadow keeps last
  // frame's map from darkening a frame that has no shadow pass.
  ++_state->frame;
  _state->shadow = {};
  glViewport(0, 0, Width(), Height());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // The mask also governs glClear, so depth writes must be on for DoClear to reset the depth
  // buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Our world is left-handed: front faces run clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
}

void GlRenderDevice::DoClear(Color c) {
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::DoSetCamera(const CameraState& camera) {
  _state->camera = camera;
  // View applies first, then projection. This overwrites the matrix draws use, so calling it
  // between DoBeginShadows and DoEndShadows would render casters from the camera.
  _state->viewProjection = camera.projection * camera.view;
}

void GlRenderDevice::DoSetLight(const DirectionalLightState& light) {
  _state->light = light;
}

void GlRenderDevice::DoDrawInstanced(const InstancedBatch& batch) {
  State& s = *_state;
  // The material names the shader, so it must not be null here, although ApplyMaterial accepts
  // null.
  s.Draw(s.Program(batch.material->Shader()), batch);
}

// Casters are drawn with their back faces, which keeps lit faces free of
// self-shadowing; a polygon offset covers the rest.
void GlRenderDevice::DoBeginShadows(const ShadowState& shadow) {
  State& s = *_state;
  // Kept beyond the pass, because later lit draws need its matrix and strength to look up the map.
  s.shadow = shadow;
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depth away from the light by 1.5 times the polygon's slope plus 3 of the
  // smallest depth steps, so steep surfaces are moved further.
  glPolygonOffset(1.5f, 3.0f);
  // UseProgram sends this matrix, so unchanged vertex shaders place casters in the light's clip
  // space until DoEndShadows.
  s.viewProjection = shadow.viewProjection;
}

void GlRenderDevice::DoDrawShadowCaster(const InstancedBatch& batch) {
  State& s = *_state;
  s.Draw(s.ShadowProgram(batch.material->Shader()), batch);
}

void GlRenderDevice::DoEndShadows() {
  State& s = *_state;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Width(), Height());
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Rebuilt from the stored camera, so the scene can go on without setting the camera again.
  s.viewProjection = s.camera.projection * s.camera.view;
}

void GlRenderDevice::DoDrawLines(std::span<const Vector3> points, float width, Color color) {
  State& s = *_state;
  GlProgram& program = s.Program("unlit");
  // Rebuilt for each draw because the strip's orientation depends on where the camera is now.
  BuildRibbon(points, width, s.camera.position, s.ribbon);
  s.UseProgram(program);
  // No material: textures become white and values take the default Vector4.
  s.ApplyMaterial(program, nullptr);
  glBindVertexArray(s.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.lineBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.ribbon.size() * sizeof(Vector3)),
               s.ribbon.data(), GL_STREAM_DRAW);
  // The line VAO leaves the instance attributes disabled: constants apply.
  Matrix4x4 identity;
  // Points are already in world space, so the model matrix is the identity, passed one column per
  // location.
  for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModel + c, &identity.m[c * 4]);
  // The colour goes in the shader's first instance slot; at() throws if the shader declares none.
  glVertexAttrib4f(program.SlotLocations().at(0), color.r, color.g, color.b, color.a);
  // Which way the strip winds depends on the line's direction and the eye, so culling could hide
  // it.
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(s.ribbon.size()));
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// Quads come after the scene: screen quads in pixels, world quads through the camera.
void GlRenderDevice::DoDrawQuads(const QuadBatch& batch) {
  State& s = *_state;
  // Without a texture, white stands in and the quads show their vertex colours.
  GLuint texture = batch.texture ? s.cache.Texture(*batch.texture, s.frame) : s.whiteTexture;
  // The screen projection maps one unit to one pixel, from (0, 0) to (Width(), Height()). World
  // quads use the current matrix, which is the camera's once a shadow pass has ended.
  Matrix4x4 viewProjection = batch.space == QuadSpace::World
                                 ? s.viewProjection
                                 : Matrix4x4::Orthographic(0, static_cast<float>(Width()), 0,
                                                           static_cast<float>(Height()), -1, 1);
  s.quads.Draw(s.Program("ui"), batch, texture, viewProjection);
}

void GlRenderDevice::DoEndFrame() {
  // Frames count from 1, so the sweep runs at 60, 120 and so on, sparing the other frames its
  // cost.
  if (_state->frame % kEvictEveryFrames == 0)
    _state->cache.EvictIdle(_state->frame, kMaxIdleFrames);
}

}  // namespace lump::gl
