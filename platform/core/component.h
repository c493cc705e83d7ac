#pragma once
// A Component is attached to one GameObject and lives as long as it does.
// Components reach their object, transform and world through accessors;
// cross-object references are Ref<T>, never raw pointers kept past a call.

#include <cstdint>
#include "platform/core/type_name.h"

#include "platform/core/field.h"
#include "platform/core/object.h"

namespace lump {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;

  // Editor-set fields, for the loader, Instantiate and the record serializer.
  virtual void Reflect(FieldVisitor&) {}
  // The name this type is registered under ("MeshRenderer", "VictimHuman").
  virtual const char* GetTypeName() const = 0;

  // Lifecycle, called by the world: Awake once (when the object is first
  // active), OnEnable/OnDisable as the component becomes active and enabled
  // or stops being so, OnDestroy once before it is freed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // True for components without an enabled flag; Behaviour overrides it.
  virtual bool Enabled() const { return true; }
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // True when the class overrides one of the Behaviour callbacks in `bits`
  // (CallbackBits; only behaviours have any). The physics asks before it
  // delivers a contact report.
  bool Receives(uint32_t bits) const { return (_callbacks & bits) != 0; }

  // The dense id of this component's concrete type (ComponentTypeId<T>).
  int TypeId() const { return _typeId; }

 protected:
  // For engine components with an enabled flag of their own (colliders):
  // call after the flag changed so that OnEnable / OnDisable follow it.
  void EnabledChanged();

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* _gameObject = nullptr;
  // Makes an empty component of the same type on another object (Instantiate).
  Component& (*_cloneEmpty)(GameObject&) = nullptr;
  uint32_t _callbacks = 0;
  int _typeId = -1;
  bool _awoken = false;
  bool _enabledCalled = false;  // OnEnable delivered without a matching OnDisable
  bool _destroyed = false;
};

// Declares the registry name of a component type:
//   class Lump : public Behaviour { LUMP_COMPONENT(Lump) ... };
#define LUMP_COMPONENT(Type) LUMP_DECLARE_TYPE_NAME(Type)

}  // namespace lump
