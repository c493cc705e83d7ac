#pragma once
// A GameObject: a name, a tag, an active flag, a Transform and the
// components attached to it. The World owns every GameObject; a GameObject
// owns its components; destroying an object destroys its children.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component_type.h"
#include "platform/core/transform.h"

namespace lump {

class World;

class GameObject final : public Object {
 public:
  static const char* TypeName() { return "GameObject"; }

  GameObject(World& world, std::string name, bool isTemplate);
  ~GameObject() override;

  World& world() const { return *_world; }
  Transform& transform() const { return *_transform; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  // Templates (loaded prefabs) never run: they only serve Instantiate.
  bool IsTemplate() const { return _isTemplate; }

  template <class T>
  T& AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T& c = *owned;
    uint32_t callbacks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) callbacks = Behaviour::CallbacksOf<T>();
    Attach(std::move(owned), ComponentTypeId<T>(), callbacks,
           [](GameObject& go) -> Component& { return go.AddComponent<T>(); });
    return c;
  }

  // The first component that is a T (a concrete type, a base or an
  // interface), without a dynamic_cast per component (component_type.h).
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (T* t = ComponentCast<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (T* t = ComponentCast<T>(*c)) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const;

  int ComponentCount() const { return static_cast<int>(_components.size()); }
  Component& ComponentAt(int i) const {
    LUMP_ASSERT(i >= 0 && i < ComponentCount(), "component index outside the object's components");
    return *_components[i];
  }

  // Takes ownership of a new component and wakes it if this object is active.
  void Attach(std::unique_ptr<Component> component, int typeId, uint32_t callbacks,
              Component& (*cloneEmpty)(GameObject&));

 private:
  friend class World;
  friend class Transform;
  void RefreshActive(bool parentActive);
  void WakeComponents();

  World* _world;
  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _isTemplate;
  bool _destroyQueued = false;
  bool _destroyed = false;
  int _worldIndex = -1;
  int _tagIndex = -1;  // in the world's list of objects with this tag
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

inline Transform& Component::transform() const {
  return _gameObject->transform();
}
inline World& Component::world() const {
  return _gameObject->world();
}
inline bool Component::IsActiveAndEnabled() const {
  return _gameObject->ActiveInHierarchy() && Enabled();
}
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy && !_isTemplate) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < _transform->ChildCount(); ++i)
    if (T* t = _transform->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive))
      return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy && !_isTemplate) return;
  GetComponents<T>(out);
  for (int i = 0; i < _transform->ChildCount(); ++i)
    _transform->GetChild(i).gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->Parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace lump
