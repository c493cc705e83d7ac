#pragma once
// A polyline drawn as a camera-facing strip `width` world units wide in
// one flat colour. Positions are in world space unless useWorldSpace is
// off, in which case they follow the object's transform.

#include <vector>

#include "platform/core/behaviour.h"

namespace lump {

class RenderSystem;

class LineRenderer final : public Behaviour {
  LUMP_COMPONENT(LineRenderer)

 public:
  const std::vector<Vector3>& Positions() const { return _positions; }
  int PositionCount() const { return static_cast<int>(_positions.size()); }
  void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
  void SetPosition(int index, Vector3 p) { _positions.at(static_cast<size_t>(index)) = p; }
  void SetPositionCount(int n) { _positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  float Width() const { return _width; }
  void SetWidth(float w) { _width = w; }
  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  bool UseWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool v) { _useWorldSpace = v; }

  void Reflect(FieldVisitor& v) override {
    v("positions", _positions);
    v("width", _width);
    v("color", _color);
    v("useWorldSpace", _useWorldSpace);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;

  std::vector<Vector3> _positions;
  float _width = 0.1f;
  Color _color = Color::White();
  bool _useWorldSpace = true;
  std::vector<Vector3> _worldScratch;  // local positions moved to world space
};

}  // namespace lump
