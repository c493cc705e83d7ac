/*
 * Keeps a cached active flag per object and turns each change of it into Wake or Sleep calls on
 * the world. A change runs down the transform tree and stops wherever the flag stays the same.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace lump {

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : _world(&world), _name(std::move(name)), _isTemplate(isTemplate) {
  // Added directly rather than through Attach, so the Transform is always component 0 and its
  // _cloneEmpty stays null.
  auto transform = std::make_unique<Transform>();
  _transform = transform.get();
  _transform->_gameObject = this;
  _transform->_typeId = ComponentTypeId<Transform>();
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

namespace detail {
int NextComponentTypeId() {
  // Ids follow the order of first use, so they can differ between runs and must not be stored.
  static int count = 0;
  return count++;
}
}  // namespace detail

void GameObject::Attach(std::unique_ptr<Component> component, int typeId, uint32_t callbacks,
                        Component& (*cloneEmpty)(GameObject&)) {
  Component& c = *component;
  c._gameObject = this;
  c._typeId = typeId;
  c._callbacks = callbacks;
  c._cloneEmpty = cloneEmpty;
  _components.push_back(std::move(component));
  // Comes last, so that a callback run by the wake finds the component fully set up and listed.
  if (_activeInHierarchy) _world->Wake(c);
}

void GameObject::SetTag(std::string tag) {
  if (tag != _tag) _world->Retag(*this, std::move(tag));
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  Transform* parent = _transform->Parent();
  // A root counts as having an active parent. Under an inactive parent the flag stays false until
  // that parent is activated.
  RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool active = !_isTemplate && !_destroyed && _activeSelf && parentActive;
  if (active == _activeInHierarchy) return;  // children depend only on this flag
  // Set before the loop, because Attach reads it to decide whether a component added by a callback
  // is woken.
  _activeInHierarchy = active;
  // Components added by a callback are handled by Attach, so walk by index.
  for (size_t i = 0; i < _components.size(); ++i) {
    if (active)
      _world->Wake(*_components[i]);
    else
      _world->Sleep(*_components[i]);
  }
  // Children follow once this object's own components are done, on activation and deactivation
  // alike.
  for (int i = 0; i < _transform->ChildCount(); ++i)
    _transform->GetChild(i).gameObject().RefreshActive(active);
}

}  // namespace lump
