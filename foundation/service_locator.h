#pragma once
// The registry through which the game shares its few central objects by
// type. The key is the type named at registration, not the object's run-time
// type. Entries share ownership, so an object resolved from the locator stays
// valid for as long as its user holds it.

#include <map>
#include <memory>

namespace lump {

class ServiceLocator {
 public:
  // A second registration of the same type replaces the first.
  template <class T>
  void Register(std::shared_ptr<T> obj) {
    _cached[TypeKey<T>()] = std::move(obj);
  }

  // Null when T was never registered.
  template <class T>
  std::shared_ptr<T> Resolve() const {
    auto found = _cached.find(TypeKey<T>());
    return found == _cached.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }

  void Clear() { _cached = {}; }

 private:
  using Key = const void*;
  template <class T>
  static Key TypeKey() {
    static const char key = 0;
    return &key;
  }

  std::map<Key, std::shared_ptr<void>> _cached;
};

}  // namespace lump
