#pragma once
// The registration lists of the engine's systems: plain vectors of pointers,
// short enough that a linear search beats any set.

#include <algorithm>
#include <vector>

namespace lump {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Removes the first occurrence; an item not in the list is no error.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace lump
