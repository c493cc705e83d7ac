/*
 * Compiles a vertex and a fragment stage, links them with attribute locations chosen beforehand,
 * and records where the uniforms ended up. The order is strict: slot locations are picked first,
 * names are bound before the link because a later binding has no effect on a linked program, and
 * uniforms are looked up once the link has succeeded. A failed compile or link frees the GL
 * objects made so far and throws with the driver's log. Construction needs a current GL context
 * and leaves the new program in use.
 */
#include "platform/render/gl/gl_program.h"

#include <stdexcept>
#include <string>

#include "platform/render/gl/gl_attributes.h"
#include "platform/render/shader_property.h"

namespace lump::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 for an empty log, so one byte is kept
  // as a minimum. Returning through c_str() drops the terminator from the result.
  std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.c_str();
}

GLuint Compile(GLenum stage, const std::string& text, const std::string& file) {
  GLuint shader = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + file + "' does not compile: " + log);
  }
  return shader;
}

// Slots go to 12..15, then to the mesh locations the shader leaves free.
std::vector<GLuint> AssignSlotLocations(const ShaderProgramSource& source) {
  // Order matters, since slot i takes entry i. If the mesh attributes are 0, 1 and 3, the list is
  // 12, 13, 14, 15, 7, 6, 5, 4, 2, and six slots get 12..15, 7 and 6. Locations 8..11 are left out
  // because the model matrix holds them.
  std::vector<GLuint> free;
  for (GLuint loc = kInstanced; loc < kAttributeCount; ++loc) free.push_back(loc);
  for (GLuint loc = kModel; loc-- > 0;)
    if (!(source.meshAttributes & (1u << loc))) free.push_back(loc);
  free.resize(static_cast<size_t>(source.instances.slots));  // the library checked that they fit
  return free;
}

void BindAttributes(GLuint program, const ShaderProgramSource& source,
                    const std::vector<GLuint>& slotLocations) {
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kNormal, "a_normal");
  glBindAttribLocation(program, kTangent, "a_tangent");
  for (unsigned c = 0; c < 4; ++c)
    glBindAttribLocation(program, kUv0 + c, ("a_uv" + std::to_string(c)).c_str());
  glBindAttribLocation(program, kColor, "a_color");
  glBindAttribLocation(program, kModel, "i_model");
  for (size_t i = 0; i < slotLocations.size(); ++i)
    glBindAttribLocation(program, slotLocations[i], source.instances.slotAttributes[i].c_str());
}

}  // namespace

GlProgram::GlProgram(const ShaderProgramSource& source, const std::string& directory)
    : _instances(source.instances), _slotLocations(AssignSlotLocations(source)) {
  std::string base = directory + "/" + source.name;
  GLuint vs = Compile(GL_VERTEX_SHADER, source.vertex, base + ".vert");
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, source.fragment, base + ".frag");
  } catch (...) {
    // The destructor does not run when a constructor throws, so the vertex shader has to be
    // released here.
    glDeleteShader(vs);
    throw;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  BindAttributes(_program, source, _slotLocations);
  glLinkProgram(_program);
  // Deleting an attached shader just marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(_program, true);
    glDeleteProgram(_program);
    throw std::runtime_error("shader '" + base + "' does not link: " + log);
  }
  CollectUniforms();
}

GlProgram::~GlProgram() {
  glDeleteProgram(_program);
}

void GlProgram::CollectUniforms() {
  viewProjection = glGetUniformLocation(_program, "u_viewProjection");
  lightDirection = glGetUniformLocation(_program, "u_lightDirection");
  lightColor = glGetUniformLocation(_program, "u_lightColor");
  ambient = glGetUniformLocation(_program, "u_ambient");
  cameraPosition = glGetUniformLocation(_program, "u_cameraPosition");
  time = glGetUniformLocation(_program, "u_time");
  shadowMatrix = glGetUniformLocation(_program, "u_shadowMatrix");
  shadowStrength = glGetUniformLocation(_program, "u_shadowStrength");

  GLint count = 0;
  glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  glUseProgram(_program);
  // A sampler's unit is stored in the program, so setting it once here is enough, but glUniform1i
  // needs the program in use first.
  if (GLint shadowMap = glGetUniformLocation(_program, "u_shadowMap"); shadowMap >= 0)
    glUniform1i(shadowMap, kShadowUnit);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    if (name[0] != '_') continue;
    MaterialUniform u{ShaderProperty::Id(name), glGetUniformLocation(_program, name), type, -1};
    // Units are handed out in the order GL lists the samplers: the first gets 0, the second 1.
    // Other types keep -1, which is how the device tells a value from a texture.
    if (type == GL_SAMPLER_2D) {
      u.textureUnit = nextUnit++;
      glUniform1i(u.location, u.textureUnit);
    }
    _uniforms.push_back(u);
  }
}

}  // namespace lump::gl
