#pragma once
// A group of UI elements: its object and every object below it. The group's
// opacity multiplies that of everything in it (nested groups multiply), and
// it can make its elements let the pointer through or stop responding.
// A disabled group has no effect.

#include "platform/core/behaviour.h"

namespace lump {

class CanvasGroup final : public Behaviour {
  LUMP_COMPONENT(CanvasGroup)

 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }
  // Off: buttons and sliders in the group ignore the pointer (they still block it).
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  // Off: the group's elements are invisible to the pointer and to hit tests.
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

  void Reflect(FieldVisitor& v) override {
    v("alpha", _alpha);
    v("interactable", _interactable);
    v("blocksRaycasts", _blocksRaycasts);
  }

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace lump
