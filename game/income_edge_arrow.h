#pragma once
// When the lump is full and the income area is out of the play area's view
// (off screen, behind the camera, or under the HUD or the shop), an arrow
// at the edge of that area points toward it, beside the release line. UI
// does not turn, so the arrow takes the nearest of eight drawn directions
// (east first, counter-clockwise). Shows "arrow: shown|hidden".

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_image.h"

namespace lump {

class IncomeEdgeArrow final : public Behaviour {
  LUMP_COMPONENT(IncomeEdgeArrow)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_area", _area);
    v("_arrow", _arrow);
    v("_image", _image);
    v("_directionSprites", _directionSprites);
    v("_edgeInset", _edgeInset);
  }
  void LateUpdate() override;

  bool IsShown() const { return _isShown; }

 private:
  bool TryPlace();
  void SetShown(bool shown);

  Ref<RectTransform> _area;   // the play area between the HUD and the shop
  Ref<RectTransform> _arrow;  // a child of the area
  Ref<UiImage> _image;
  std::vector<std::shared_ptr<Sprite>> _directionSprites;
  float _edgeInset = 70;  // pixels from the area's edge to the arrow's centre
  bool _isShown = false;
  int _direction = -1;
};

}  // namespace lump
