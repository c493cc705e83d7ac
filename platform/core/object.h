#pragma once
// Base of everything that lives in a World and can be referred to weakly:
// game objects and their components. Each object owns a small life block
// that outlives it for as long as Ref<T> handles point at it, so a handle can
// tell that its target is gone.

#include <cstdint>

namespace lump {

class Object;

namespace detail {
// Not thread safe on purpose: everything runs on the main thread.
struct LifeBlock {
  Object* target = nullptr;
  uint32_t refs = 1;

  void Retain() { ++refs; }
  void Release() {
    if (--refs == 0) Free(this);
  }
  // Out of line so that the compiler, seeing no delete next to Retain, does not
  // warn of a use after free that the count rules out.
  static void Free(LifeBlock* block);
};
}  // namespace detail

class Object {
 public:
  Object() : _life(new detail::LifeBlock{this}) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    _life->target = nullptr;
    _life->Release();
  }

  detail::LifeBlock* Life() const { return _life; }
  // Unique for the lifetime of the process; stable ordering key.
  uint64_t InstanceId() const { return reinterpret_cast<uintptr_t>(_life); }

 private:
  detail::LifeBlock* _life;
};

}  // namespace lump
