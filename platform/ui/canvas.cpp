/*
 * Works out how a canvas maps to the screen and registers it with the UI system while it is
 * enabled.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace lump {

float Canvas::ScaleFactor(Vector2 screenSize) const {
  if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
  float byWidth = std::log2(screenSize.x / _referenceResolution.x);
  float byHeight = std::log2(screenSize.y / _referenceResolution.y);
  // Blending logarithms balances doubling against halving: twice the reference width and half its
  // height at a match of 0.5 give a factor of 1.
  return std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, Mathf::Clamp01(_matchWidthOrHeight)));
}

RectFrame Canvas::RootFrame(const UiScreen& screen) const {
  float s = ScaleFactor(screen.size);
  return {{{0, 0}, screen.size / s}, {0, 0}, {s, s}};
}

bool Canvas::IsRoot() const {
  // Starts at the parent, so the canvas does not count itself.
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Remove(*this);
}

}  // namespace lump
