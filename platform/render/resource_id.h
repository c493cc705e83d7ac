#pragma once
// Process-unique ids for meshes and textures. GPU caches key on these rather
// than on addresses, which a freed and reallocated object could reuse. A
// copy is a different resource, so it takes a fresh id; so does an object
// that was moved from, in case it is filled again.

#include <atomic>
#include <cstdint>

namespace lump {

class RenderResourceId {
 public:
  RenderResourceId() : _value(Next()) {}
  RenderResourceId(const RenderResourceId&) : _value(Next()) {}
  RenderResourceId(RenderResourceId&& o) noexcept : _value(o._value) { o._value = Next(); }
  RenderResourceId& operator=(const RenderResourceId&) {
    _value = Next();
    return *this;
  }
  RenderResourceId& operator=(RenderResourceId&& o) noexcept {
    _value = o._value;
    o._value = Next();
    return *this;
  }

  uint64_t Value() const { return _value; }

 private:
  static uint64_t Next() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  uint64_t _value;
};

}  // namespace lump
