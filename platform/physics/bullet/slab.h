#pragma once
// Fixed-size slots carved from large chunks. Bodies and shapes live here so
// that what Bullet walks every step lies close together in memory, as in a
// hand-written Bullet program, instead of scattered among the scene's
// objects (worth about a tenth of a crowd's step). Freed slots are reused.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace lump::bullet {

class Slab {
 public:
  Slab(size_t slotSize, size_t alignment, size_t slotsPerChunk = 256)
      : _slotSize((slotSize + alignment - 1) / alignment * alignment),
        _alignment(alignment),
        _slotsPerChunk(slotsPerChunk) {}
  ~Slab() {
    for (void* chunk : _chunks) ::operator delete(chunk, std::align_val_t(_alignment));
  }
  Slab(const Slab&) = delete;
  Slab& operator=(const Slab&) = delete;

  void* Take() {
    if (!_free.empty()) {
      void* slot = _free.back();
      _free.pop_back();
      return slot;
    }
    if (_used == _slotsPerChunk || _chunks.empty()) {
      _chunks.push_back(::operator new(_slotSize* _slotsPerChunk, std::align_val_t(_alignment)));
      _used = 0;
    }
    return static_cast<std::byte*>(_chunks.back()) + _slotSize * _used++;
  }
  void Give(void* slot) { _free.push_back(slot); }

 private:
  size_t _slotSize, _alignment, _slotsPerChunk;
  size_t _used = 0;
  std::vector<void*> _chunks;
  std::vector<void*> _free;
};

template <class T>
struct SlabDelete {
  Slab* slab = nullptr;
  SlabDelete() = default;
  explicit SlabDelete(Slab* s) : slab(s) {}
  template <class U>
  SlabDelete(const SlabDelete<U>& other) : slab(other.slab) {}
  void operator()(T* p) const {
    p->~T();
    slab->Give(p);
  }
};

template <class T>
using SlabPtr = std::unique_ptr<T, SlabDelete<T>>;

template <class T, class... Args>
SlabPtr<T> MakeIn(Slab& slab, Args&&... args) {
  return SlabPtr<T>(new (slab.Take()) T(std::forward<Args>(args)...), SlabDelete<T>(&slab));
}

}  // namespace lump::bullet
