/*
 * Gives each distinct name the next free int: its id is its index in a list that grows and is not
 * trimmed, and a hash map leads from the name back to that index. Both lookups lock the one
 * registry they share.
 */
#include "platform/render/shader_property.h"

#include <deque>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace lump {
namespace {

struct Registry {
  std::mutex mutex;
  // A deque keeps the strings in place, so the map's views stay valid.
  std::deque<std::string> names;
  std::unordered_map<std::string_view, int> ids;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

int ShaderProperty::Id(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.ids.find(name);
  if (it != r.ids.end()) return it->second;
  int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  // The key must view the stored string, as the caller's characters may be gone after this call.
  r.ids.emplace(r.names.back(), id);
  return id;
}

const std::string& ShaderProperty::Name(int id) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (id < 0 || id >= static_cast<int>(r.names.size()))
    throw std::out_of_range("unknown shader property id " + std::to_string(id));
  return r.names[static_cast<size_t>(id)];
}

}  // namespace lump
