#pragma once
// Process-unique ids for meshes and textures. GPU caches key on these rather
// than on addresses, which a freed and reallocated object could reuse.

#include <atomic>
#include <cstdint>

namespace lump {

inline uint64_t NextRenderResourceId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace lump
