/*
 * Tracks an Object through a counted life block that handles share: they hold a count on the
 * block, not on the object, and read the target through it on each access. RefBase does the
 * counting without knowing the type, and Ref adds typed access on top.
 */
#pragma once
// Ref<T>: a weak handle to an Object. It reads as null once its target is
// destroyed, so game code can hold references across frames safely.

#include <cstddef>
#include <type_traits>

#include "platform/core/object.h"

namespace lump {

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* o) : _life(o ? o->Life() : nullptr) {
    if (_life) _life->Retain();
  }
  RefBase(const RefBase& o) : _life(o._life) {
    if (_life) _life->Retain();
  }
  RefBase(RefBase&& o) noexcept : _life(o._life) { o._life = nullptr; }
  RefBase& operator=(const RefBase& o) {
    // Retain comes before Release so that self-assignment, or assignment between two handles to
    // one block, cannot drop the last count in between.
    if (o._life) o._life->Retain();
    if (_life) _life->Release();
    _life = o._life;
    return *this;
  }
  RefBase& operator=(RefBase&& o) noexcept {
    if (this != &o) {
      if (_life) _life->Release();
      _life = o._life;
      o._life = nullptr;
    }
    return *this;
  }
  ~RefBase() {
    if (_life) _life->Release();
  }

  Object* GetObject() const { return _life ? _life->target : nullptr; }
  void Reset() { *this = RefBase(); }
  // Compares targets, not blocks, so handles to two different destroyed objects are equal: both
  // read as null.
  friend bool operator==(const RefBase& a, const RefBase& b) {
    return a.GetObject() == b.GetObject();
  }

 private:
  detail::LifeBlock* _life = nullptr;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  Ref(T& target) : RefBase(&target) {}
  // Goes through Get(), so a handle whose target is gone converts to an empty one without a block.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(o.Get()) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace lump
