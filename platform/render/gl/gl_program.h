#pragma once
// One linked GLSL ES 3.00 program and the uniform locations the draw path
// needs, looked up once at link time.

#include <GLES3/gl3.h>

#include <vector>

#include "platform/render/shader_library.h"

namespace lump::gl {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log and the shader's file name.
  GlProgram(const ShaderProgramSource& source, const std::string& directory);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  struct MaterialUniform {
    int property;
    GLint location;
    GLenum type;
    int textureUnit;  // samplers only
  };

  GLuint Handle() const { return _program; }
  // The program's uniforms named like material properties (leading '_').
  const std::vector<MaterialUniform>& MaterialUniforms() const { return _uniforms; }
  const InstanceLayout& Instances() const { return _instances; }
  // The attribute location of each per-instance slot.
  const std::vector<GLuint>& SlotLocations() const { return _slotLocations; }

  GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1,
        cameraPosition = -1, time = -1, shadowMatrix = -1, shadowStrength = -1;
  // The texture unit of the sun's shadow map, kept clear of material textures.
  static constexpr int kShadowUnit = 15;

 private:
  void CollectUniforms();

  GLuint _program = 0;
  std::vector<MaterialUniform> _uniforms;
  InstanceLayout _instances;
  std::vector<GLuint> _slotLocations;
};

}  // namespace lump::gl
