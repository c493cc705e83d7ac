#pragma once
// Hands out the elements of a list in turn, round and round. The list may be
// shared with its owner, who can keep adding to it.

#include <cstdint>
#include <memory>
#include <vector>

namespace lump {

template <class T>
class RingBuffer {
 public:
  // Uses `items` itself, not a copy; a new empty list when none is given.
  explicit RingBuffer(std::shared_ptr<std::vector<T>> items = nullptr)
      : _items(items ? std::move(items) : std::make_shared<std::vector<T>>()) {}

  void AddItem(T item) { _items->push_back(std::move(item)); }

  // The buffer must not be empty.
  T GetItem() {
    const int32_t count = Count();
    // The shared list may have shrunk since the last call.
    if (_currentIndex >= count) _currentIndex = 0;
    T item = (*_items)[_currentIndex];
    _currentIndex = (_currentIndex + 1) % count;
    return item;
  }

  int32_t Count() const { return static_cast<int32_t>(_items->size()); }

 private:
  std::shared_ptr<std::vector<T>> _items;
  int32_t _currentIndex = 0;
};

}  // namespace lump
