#pragma once
// Operations on fixed-length arrays: std::array, C arrays, std::vector or
// std::span alike. Results are new arrays (std::vector).

#include <concepts>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace lump::ArrayUtilities {

template <class Array>
using ElementOf = std::decay_t<decltype(*std::begin(std::declval<Array&>()))>;

template <class Array>
std::vector<ElementOf<Array>> ToList(const Array& array) {
  return {std::begin(array), std::end(array)};
}

// The array must not be empty (the keys of an editor curve, for its end time).
template <class Array>
const ElementOf<Array>& Last(const Array& arr) {
  return *std::prev(std::end(arr));
}

// `func(element)`, or `func(element, index)`, for each element in order.
template <class Array, class Func>
void EachExec(Array& arr, Func func) {
  int32_t index = 0;
  for (auto& element : arr) {
    if constexpr (std::invocable<Func&, decltype(element), int32_t>)
      func(element, index++);
    else
      func(element);
  }
}

template <class Array1, class Array2>
requires std::same_as<ElementOf<Array1>, ElementOf<Array2>> std::vector<ElementOf<Array1>> Join(
    const Array1& arr1, const Array2& arr2) {
  std::vector<ElementOf<Array1>> joined(std::begin(arr1), std::end(arr1));
  joined.insert(joined.end(), std::begin(arr2), std::end(arr2));
  return joined;
}

template <class Array, class MapFunc>
auto Map(const Array& arr, MapFunc mapFunc) {
  std::vector<std::decay_t<std::invoke_result_t<MapFunc&, const ElementOf<Array>&>>> mapped;
  for (const auto& element : arr) mapped.push_back(mapFunc(element));
  return mapped;
}

template <class Array, class Predicate>
std::vector<ElementOf<Array>> Filter(const Array& arr, Predicate validateFunc) {
  std::vector<ElementOf<Array>> kept;
  for (const auto& element : arr)
    if (validateFunc(element)) kept.push_back(element);
  return kept;
}

}  // namespace lump::ArrayUtilities
