/*
 * Turns a vertex and fragment file into a program source with a known instance layout, and keeps
 * it by name. Get reads the vertex file first, because a line in it may name another fragment
 * file, then passes both texts to Prepare. Prepare walks the vertex source line by line, noting
 * mesh attributes and giving per-instance inputs their slots through SlotPacker, which rewrites
 * the float ones. A program is stored only once all this has succeeded, so a failed name is read
 * afresh on the next call.
 */
#include "platform/render/shader_library.h"

#include <bit>
#include <sstream>
#include <stdexcept>

#include "platform/core/file_read.h"
#include "platform/render/shader_property.h"

namespace lump {
namespace {

std::string ReadFile(const std::string& path) {
  FileRead read = ReadRegularFile(path, 1u << 20);
  if (!read.Ok())
    throw std::runtime_error("cannot open shader file '" + path + "': " + read.problem);
  // The move is needed: returning a member of a local object would otherwise copy the text.
  return std::move(read.bytes);
}

// A name's place here is its bit in meshAttributes, so a_uv1 is bit 4, value 16. Changing the
// order changes the meaning of the mask.
constexpr const char* kMeshAttributeNames[ShaderLibrary::kMeshAttributes] = {
    "a_position", "a_normal", "a_tangent", "a_uv0", "a_uv1", "a_uv2", "a_uv3", "a_color"};

// "in TYPE NAME;" at the start of a line: gives TYPE and NAME.
bool ParseInput(const std::string& line, std::string& type, std::string& name) {
  std::istringstream words(line);
  std::string in, rest;
  if (!(words >> in >> type >> rest) || in != "in") return false;
  size_t semicolon = rest.find(';');
  if (semicolon == std::string::npos || semicolon == 0) return false;
  name = rest.substr(0, semicolon);
  return true;
}

// Floats fill a packed slot four at a time; a vec4 takes a slot of its own.
class SlotPacker {
 public:
  explicit SlotPacker(InstanceLayout& layout) : _layout(layout) {}

  void AddVector(int property, const std::string& attribute) {
    _layout.inputs.push_back({property, NewSlot(attribute), 0, 4});
  }

  // Returns the line that replaces the declaration.
  std::string AddFloat(int property, const std::string& macro) {
    // The first float, inst_F0, yields "in vec4 lump_instPack0;" and "#define inst_F0
    // lump_instPack0.x"; the next three yield only a define, for y, z and w. A vec4 in between
    // does not close the open slot: float, vec4, float puts both floats in slot 0 and the vector
    // in slot 1.
    std::string declaration;
    if (_packSlot < 0 || _packUsed == 4) {
      // Named before NewSlot raises the count, so the number in the name equals the slot's index.
      std::string attribute = "lump_instPack" + std::to_string(_layout.slots);
      _packSlot = NewSlot(attribute);
      _packUsed = 0;
      declaration = "in vec4 " + attribute + ";\n";
    }
    _layout.inputs.push_back({property, _packSlot, _packUsed, 1});
    const char component = "xyzw"[_packUsed++];
    return declaration + "#define " + macro + " " +
           _layout.slotAttributes[static_cast<size_t>(_packSlot)] + "." + component;
  }

 private:
  // The one place that adds a slot, which keeps slotAttributes as long as the slot count. The old
  // count is the new slot's index.
  int NewSlot(const std::string& attribute) {
    _layout.slotAttributes.push_back(attribute);
    return _layout.slots++;
  }

  InstanceLayout& _layout;
  int _packSlot = -1;
  int _packUsed = 0;
};

// A vertex shader that shares another's fragment stage says so on a line
// of its own: "// fragment: lit" uses lit.frag.
std::string FragmentName(const std::string& vertexSource, const std::string& name) {
  static constexpr std::string_view kDirective = "// fragment: ";
  std::istringstream lines(vertexSource);
  std::string line;
  // The first matching line wins. The directive must start the line, and everything after it is
  // the name, trailing spaces included.
  while (std::getline(lines, line))
    if (line.rfind(kDirective, 0) == 0) return line.substr(kDirective.size());
  return name;
}

}  // namespace

ShaderProgramSource ShaderLibrary::Prepare(std::string name, std::string vertexSource,
                                           std::string fragmentSource, const std::string& file) {
  ShaderProgramSource p;
  p.name = std::move(name);
  p.fragment = std::move(fragmentSource);
  SlotPacker packer(p.instances);
  std::istringstream lines(vertexSource);
  std::string line, type, input;
  while (std::getline(lines, line)) {
    if (ParseInput(line, type, input)) {
      for (int a = 0; a < kMeshAttributes; ++a)
        if (input == kMeshAttributeNames[a]) p.meshAttributes |= 1u << a;
      if (input.rfind("inst_", 0) == 0) {
        int property = ShaderProperty::Id(input.substr(4));  // "inst_BaseColor" is "_BaseColor"
        if (type == "vec4") {
          packer.AddVector(property, input);
        } else if (type == "float") {
          // The define takes the declaration's place, ahead of the code that uses the name, so the
          // shader body needs no change.
          line = packer.AddFloat(property, input);
        } else {
          throw std::runtime_error("shader '" + file + "' declares per-instance value '" + input +
                                   "' as " + type + "; use float or vec4");
        }
      }
    }
    p.vertex += line;
    p.vertex += '\n';
  }
  // With position and normal declared, 16 - 4 - 2 leaves 10 slots. Even with all eight mesh
  // attributes 4 remain, so this cannot go negative.
  int room = kMaxVertexAttributes - kModelAttributes - std::popcount(p.meshAttributes);
  if (p.instances.slots > room)
    throw std::runtime_error("shader '" + file + "' needs " + std::to_string(p.instances.slots) +
                             " per-instance slots; with its mesh attributes at most " +
                             std::to_string(room) + " fit");
  return p;
}

const ShaderProgramSource& ShaderLibrary::Get(const std::string& name) {
  auto it = _programs.find(name);
  if (it != _programs.end()) return it->second;
  std::string base = _directory + "/" + name;
  std::string vertex = ReadFile(base + ".vert");  // the vertex file is named first when missing
  std::string fragment = ReadFile(_directory + "/" + FragmentName(vertex, name) + ".frag");
  ShaderProgramSource p = Prepare(name, std::move(vertex), std::move(fragment), base + ".vert");
  // Map entries stay where they are when others are added, so references returned earlier remain
  // valid.
  return _programs.emplace(name, std::move(p)).first->second;
}

}  // namespace lump
