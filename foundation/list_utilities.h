#pragma once
// Operations on lists. Where a list can be empty, the result for "nothing"
// is the default value of T (a null handle for object lists). The loops read
// the count afresh at each element, so a callback may add to the list.

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/random.h"

namespace lump::ListUtilities {

// Removes and hands out the first element; false (and the default value) when empty.
template <class T>
bool TryShiftQueue(std::vector<T>& list, T& out) {
  if (list.empty()) {
    out = T{};
    return false;
  }
  out = std::move(list.front());
  list.erase(list.begin());
  return true;
}

template <class T>
T First(const std::vector<T>& list) {
  return list.empty() ? T{} : list.front();
}

template <class T>
T Last(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}

template <class T, class Predicate>
bool Some(const std::vector<T>& list, Predicate validateFunc) {
  for (size_t i = 0; i < list.size(); ++i)
    if (validateFunc(list[i])) return true;
  return false;
}

template <class T, class Predicate>
bool Every(const std::vector<T>& list, Predicate mapFunc) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!mapFunc(list[i])) return false;
  return true;
}

// `func(element)`, or `func(element, index)`, for each element in order. Each call
// gets a copy, so `func` may add to the list.
template <class T, class Func>
void EachExec(const std::vector<T>& list, Func func) {
  for (size_t i = 0; i < list.size(); ++i) {
    T element = list[i];
    if constexpr (std::invocable<Func&, T&, int32_t>)
      func(element, static_cast<int32_t>(i));
    else
      func(element);
  }
}

template <class T, class Predicate>
T Find(const std::vector<T>& list, Predicate validateFunc) {
  for (size_t i = 0; i < list.size(); ++i)
    if (validateFunc(list[i])) return list[i];
  return T{};
}

template <class T, class Predicate>
std::vector<T> Filter(const std::vector<T>& list, Predicate validateFunc) {
  std::vector<T> kept;
  for (size_t i = 0; i < list.size(); ++i)
    if (validateFunc(list[i])) kept.push_back(list[i]);
  return kept;
}

template <class T, class MapFunc>
auto Map(const std::vector<T>& list, MapFunc mapFunc) {
  std::vector<std::decay_t<std::invoke_result_t<MapFunc&, const T&>>> mapped;
  mapped.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) mapped.push_back(mapFunc(list[i]));
  return mapped;
}

// The list must not be empty.
template <class T>
T Sample(const std::vector<T>& list, Random& random) {
  return list[random.Range(0, static_cast<int>(list.size()))];
}

template <class T>
bool IsEmpty(const std::vector<T>& list) {
  return list.empty();
}

// -1 when no element matches.
template <class T, class Predicate>
int32_t FindIndex(const std::vector<T>& list, Predicate validateFunc) {
  for (size_t i = 0; i < list.size(); ++i)
    if (validateFunc(list[i])) return static_cast<int32_t>(i);
  return -1;
}

template <class T, class AccumulateFunc>
float Accumulate(const std::vector<T>& list, AccumulateFunc accumulateFunc) {
  float sum = 0;
  for (size_t i = 0; i < list.size(); ++i) sum += accumulateFunc(list[i]);
  return sum;
}

// 0 for an empty list.
template <class T, class AccumulateFunc>
float Average(const std::vector<T>& list, AccumulateFunc accumulateFunc) {
  if (list.empty()) return 0;
  return Accumulate(list, accumulateFunc) / static_cast<float>(list.size());
}

}  // namespace lump::ListUtilities
