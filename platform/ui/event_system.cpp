/*
 * Reduces each frame's touch or mouse state to one Sample and feeds it to Press, Drag and Release
 * in that order, then probes the observers. Press chooses the selectable that later drags and the
 * release go to, held in a Ref until the release. SelectableAt leaves its raycast result in _hits,
 * which Press reads right after calling it. Exceptions from selectables and observers that derive
 * from std::exception are logged here.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/pointer_list.h"
#include "platform/core/world.h"
#include "platform/input/pointer_source.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace lump {

namespace {

// What the pointer did during one frame.
struct Sample {
  bool pressed = false;   // went down (first)
  bool down = false;      // is down at the end of the frame
  bool released = false;  // lifted (after any press)
  bool canceled = false;  // went away without lifting
  Vector2 position;
};

// A touch first seen as Moved, Stationary or Ended still counts as a press, so a tap shorter than
// a frame is not lost. A cancel matters only if the pointer was down.
Sample FromTouch(const Touch& t, bool wasDown) {
  Sample s;
  s.position = t.position;
  switch (t.phase) {
    case TouchPhase::Began:
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      s.pressed = !wasDown;
      s.down = true;
      break;
    case TouchPhase::Ended:
      s.pressed = !wasDown;
      s.released = true;
      break;
    case TouchPhase::Canceled:
      s.canceled = wasDown;
      break;
  }
  return s;
}

Sample FromMouse(const PointerState& state, bool wasDown) {
  const MouseButtonState& b = state.mouseButton0;
  Sample s;
  s.position = {state.mousePosition.x, state.mousePosition.y};
  s.pressed = !wasDown && (b.wentDown || b.held);
  s.down = b.held;
  // A click inside one frame goes down and up in the same sample.
  s.released = (wasDown || s.pressed) && !b.held;
  return s;
}

}  // namespace

void EventSystem::Process(const PointerState& state) {
  Sample s;
  if (state.touchCount > 0)
    s = FromTouch(state.touches[0], _down);
  else if (_down && _downByTouch)
    s.canceled = true;  // the touch went away without ending
  else
    s = FromMouse(state, _down);
  // Set after the sample is made, because the branch above needs last frame's value to notice a
  // vanished touch.
  _downByTouch = state.touchCount > 0;
  if (s.pressed) Press(s.position);
  if (s.down && !s.pressed) Drag(s.position);
  if (s.released) Release(s.position, true);
  // Uses the last known position, since a vanished touch leaves the sample's own position unset.
  if (s.canceled) Release(_position, false);
  // A press that also lifted in this frame is still reported as down, although Release has already
  // cleared _down.
  ProbeObservers({s.canceled ? _position : s.position, _down || s.pressed});
}

void EventSystem::AddObserver(PointerObserver& observer) {
  AddOnce(_observers, &observer);
}
void EventSystem::RemoveObserver(PointerObserver& observer) {
  Erase(_observers, &observer);
}

// Over a copy, so that an observer may add or remove observers.
void EventSystem::ProbeObservers(const PointerEventData& data) {
  _probing = _observers;
  for (PointerObserver* o : _probing) {
    // An observer removed by an earlier one in this pass may already be destroyed, so it is
    // skipped.
    if (std::find(_observers.begin(), _observers.end(), o) == _observers.end()) continue;
    try {
      o->Probe(data);
    } catch (const std::exception& e) {
      _log.Error(std::string("[PointerObserver.Probe] ") + e.what());
    }
  }
}

template <class Fn>
void EventSystem::Deliver(Selectable& target, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    _log.Error(std::string("[") + target.GetTypeName() + ".OnPointer] " + e.what());
  }
}

// The first enabled selectable at or above the top graphic under `p`.
Selectable* EventSystem::SelectableAt(Vector2 p) {
  _ui.RaycastAll(p, _hits);
  if (_hits.empty()) return nullptr;
  // The walk starts at the hit object itself, so a label inside a button leads to the button.
  for (Transform* t = &_hits.front()->transform(); t; t = t->Parent()) {
    _selectables.clear();
    t->gameObject().GetComponents<Selectable>(_selectables);
    for (Selectable* s : _selectables)
      if (s->IsActiveAndEnabled()) return s;
  }
  return nullptr;
}

void EventSystem::Press(Vector2 p) {
  _down = true;
  _position = p;
  Selectable* target = SelectableAt(p);
  _pressOverUi = !_hits.empty() || _ui.IsCoveredByOverlay();
  // A selectable that is not interactable gets no events, but the press still counts as being over
  // the UI.
  _pressed = target && target->IsInteractable() ? target : nullptr;
  if (Selectable* s = _pressed.Get()) Deliver(*s, [&] { s->PointerDown(p); });
}

void EventSystem::Drag(Vector2 p) {
  _position = p;
  if (Selectable* s = _pressed.Get()) {
    bool inside = SelectableAt(p) == s;
    Deliver(*s, [&] { s->PointerDrag(p, inside); });
  }
}

void EventSystem::Release(Vector2 p, bool lifted) {
  _down = false;
  _position = p;
  Selectable* s = _pressed.Get();
  // Cleared before the delivery, so a listener that asks for the pressed selectable gets null.
  _pressed = nullptr;
  if (!s) return;
  bool inside = lifted && SelectableAt(p) == s;
  Deliver(*s, [&] { s->PointerUp(p, inside); });
}

}  // namespace lump
