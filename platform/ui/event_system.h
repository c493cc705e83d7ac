#pragma once
// Turns the frame's pointer picture into UI presses, drags and clicks, once
// per frame at its start (before fixed steps), so a click's listeners run
// before the game's next fixed step. One pointer: the first touch, or mouse
// button 0 when there is no touch. A press goes to the selectable under
// it; that selectable then follows the pointer until it lifts, and a lift
// over it again is a click. A press over any UI element is remembered, so
// game code can leave such a drag alone (PressStartedOverUi). Pointer
// observers are probed after that, once a frame.

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/vector.h"
#include "platform/ui/pointer_observer.h"
#include "platform/ui/selectable.h"

namespace lump {

class Graphic;
class Log;
class UiSystem;
struct PointerState;

class EventSystem {
 public:
  EventSystem(UiSystem& ui, Log& log) : _ui(ui), _log(log) {}

  void Process(const PointerState& state);

  bool IsPointerDown() const { return _down; }
  Vector2 PointerPosition() const { return _position; }
  // The current press began over a UI element (false while up).
  bool PressStartedOverUi() const { return _down && _pressOverUi; }
  // What the current press went to, or null.
  Selectable* PressedSelectable() const { return _pressed.Get(); }

  // An observer stays until removed; remove it before it is destroyed.
  void AddObserver(PointerObserver& observer);
  void RemoveObserver(PointerObserver& observer);

 private:
  void Press(Vector2 p);
  void Drag(Vector2 p);
  void Release(Vector2 p, bool lifted);
  void ProbeObservers(const PointerEventData& data);
  Selectable* SelectableAt(Vector2 p);
  // A listener that throws is logged; the UI carries on.
  template <class Fn>
  void Deliver(Selectable& target, Fn&& fn);

  UiSystem& _ui;
  Log& _log;
  Ref<Selectable> _pressed;
  bool _down = false;
  bool _downByTouch = false;
  bool _pressOverUi = false;
  Vector2 _position;
  std::vector<Graphic*> _hits;
  std::vector<Selectable*> _selectables;
  std::vector<PointerObserver*> _observers;
  std::vector<PointerObserver*> _probing;
};

}  // namespace lump
