#pragma once
// Shader sources under assets/shaders/: NAME.vert and NAME.frag, GLSL ES
// 3.00. A vertex input declared `in vec4 inst_Foo;` is a per-instance value
// of property `_Foo`: each instance takes it from its renderer's property
// block, or from the material when the block does not set it. Every
// backend reads the same files, so the headless device lays out instance
// data exactly as the GL device does.

#include <map>
#include <string>
#include <vector>

namespace lump {

struct ShaderProgramSource {
  std::string name;
  std::string vertex, fragment;
  // Property ids of the per-instance inputs, in declaration order.
  std::vector<int> instancedProperties;
};

class ShaderLibrary {
 public:
  // GL ES 3.0 guarantees 16 vertex attributes: 8 per vertex, 4 for the model
  // matrix, which leaves 4 per-instance values.
  static constexpr int kMaxInstancedProperties = 4;

  explicit ShaderLibrary(std::string directory) : _directory(std::move(directory)) {}

  // Loads on first use. Throws std::runtime_error naming the file when a
  // source is missing or declares too many per-instance values.
  const ShaderProgramSource& Get(const std::string& name);
  const std::string& Directory() const { return _directory; }

  // The per-instance property ids declared by a vertex shader source.
  static std::vector<int> ParseInstancedProperties(const std::string& vertexSource);

 private:
  std::string _directory;
  std::map<std::string, ShaderProgramSource, std::less<>> _programs;
};

}  // namespace lump
