#include "platform/render/shader_library.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/render/shader_property.h"

namespace lump {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open shader file '" + path + "'");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::vector<int> ShaderLibrary::ParseInstancedProperties(const std::string& vertexSource) {
  static constexpr std::string_view kDecl = "in vec4 inst_";
  std::vector<int> ids;
  std::istringstream lines(vertexSource);
  std::string line;
  while (std::getline(lines, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kDecl.size(), kDecl) != 0) continue;
    size_t nameStart = start + kDecl.size();
    size_t end = line.find(';', nameStart);
    if (end == std::string::npos) continue;
    std::string property = "_";
    property.append(line, nameStart, end - nameStart);  // "inst_BaseColor" is "_BaseColor"
    ids.push_back(ShaderProperty::Id(property));
  }
  return ids;
}

const ShaderProgramSource& ShaderLibrary::Get(const std::string& name) {
  auto it = _programs.find(name);
  if (it != _programs.end()) return it->second;
  ShaderProgramSource p;
  p.name = name;
  std::string base = _directory + "/" + name;
  p.vertex = ReadFile(base + ".vert");
  p.fragment = ReadFile(base + ".frag");
  p.instancedProperties = ParseInstancedProperties(p.vertex);
  if (p.instancedProperties.size() > kMaxInstancedProperties)
    throw std::runtime_error(
        "shader '" + base + ".vert' declares " + std::to_string(p.instancedProperties.size()) +
        " per-instance values; at most " + std::to_string(kMaxInstancedProperties) + " fit");
  return _programs.emplace(name, std::move(p)).first->second;
}

}  // namespace lump
