#pragma once
// Shader sources under assets/shaders/: NAME.vert and NAME.frag, GLSL ES
// 3.00. A vertex input named `inst_Foo` is a per-instance value of property
// `_Foo`: each instance takes it from its renderer's property block, or from
// the material when the block does not set it. Declared `in vec4 inst_Foo;`
// it fills one attribute slot of its own; declared `in float inst_Foo;` it
// shares a slot with up to three other floats, which is how a crowd shader
// carries a dozen scalars and a few colours per instance within GL ES 3.0's
// 16 attributes. Every backend reads the same files, so the headless device
// lays out instance data exactly as the GL device does. A vertex shader
// with the line "// fragment: OTHER" is paired with OTHER.frag instead of
// its own, so surfaces that move differently share one lighting.

#include <map>
#include <string>
#include <vector>

namespace lump {

// Where one per-instance property lives in an instance's values: `components`
// floats (1 or 4) of slot `slot`, from component `component` on.
struct InstancedInput {
  int property;
  int slot;
  int component;
  int components;
};

// Per instance: the model matrix (16 floats), then `slots` vec4 slots.
struct InstanceLayout {
  std::vector<InstancedInput> inputs;  // in declaration order
  int slots = 0;
  // The vertex attribute each slot is bound to by name, one per slot.
  std::vector<std::string> slotAttributes;
};

struct ShaderProgramSource {
  std::string name;
  // The vertex source as compiled: packed float inputs are rewritten to read
  // their slot's component.
  std::string vertex, fragment;
  InstanceLayout instances;
  // Bit i set when the source declares mesh attribute i (a_position 0,
  // a_normal 1, a_tangent 2, a_uv0..a_uv3 3..6, a_color 7).
  unsigned meshAttributes = 0;
};

class ShaderLibrary {
 public:
  // GL ES 3.0 guarantees 16 vertex attributes; the model matrix takes 4 and
  // each declared mesh attribute one; the rest carry per-instance slots.
  static constexpr int kMaxVertexAttributes = 16;
  static constexpr int kMeshAttributes = 8;
  static constexpr int kModelAttributes = 4;

  explicit ShaderLibrary(std::string directory) : _directory(std::move(directory)) {}

  // Loads on first use. Throws std::runtime_error naming the file when a
  // source is missing or declares more per-instance values than fit.
  const ShaderProgramSource& Get(const std::string& name);
  const std::string& Directory() const { return _directory; }

  // Parses a vertex source's mesh attributes and per-instance inputs and
  // rewrites its packed inputs; `file` names it in errors.
  static ShaderProgramSource Prepare(std::string name, std::string vertexSource,
                                     std::string fragmentSource, const std::string& file);

 private:
  std::string _directory;
  std::map<std::string, ShaderProgramSource, std::less<>> _programs;
};

}  // namespace lump
