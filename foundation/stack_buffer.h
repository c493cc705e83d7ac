#pragma once
// Last in, first out.

#include <cstdint>
#include <vector>

namespace lump {

template <class T>
class StackBuffer {
 public:
  void Push(T item) { _items.push_back(std::move(item)); }
  // The stack must not be empty.
  T Pop() {
    T item = std::move(_items.back());
    _items.pop_back();
    return item;
  }
  int32_t Count() const { return static_cast<int32_t>(_items.size()); }

 private:
  std::vector<T> _items;
};

}  // namespace lump
