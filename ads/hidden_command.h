#pragma once
// A hidden gesture: the screen is split into a 3 x 3 grid of digits (bottom
// row 1 2 3, top row 7 8 9) and a run of taps that spells `password` invokes
// `onMatch`. It watches the pointer as an observer of the UI event system,
// so it never takes a tap away from anything else.

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/ui/pointer_observer.h"

namespace lump {

class HiddenCommand final : public Behaviour, public PointerObserver {
  LUMP_COMPONENT(HiddenCommand)

 public:
  void Reflect(FieldVisitor& v) override {
    v("camera", camera);
    v("password", password);
  }

  // Set by whoever owns the action; invoked on each match when set.
  std::function<void()> onMatch;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera set in the template, else the scene's main camera.
  Camera* EventCamera() const override;
  void Probe(const PointerEventData& pointer) override;

  // The latest taps, as long as the pass word.
  const std::string& Word() const { return word; }

 private:
  void Tap(Vector2 position);

  Ref<Camera> camera;
  std::string password;
  std::string word;
  bool down = false;
};

}  // namespace lump
