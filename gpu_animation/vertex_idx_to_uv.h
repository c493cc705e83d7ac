#pragma once
// Writes each vertex's normalised index into a UV channel of its object's
// own mesh at run time: u = (i + 0.5) / P, where P is the smallest power of
// two not below the vertex count (the centre of texel i in a row P wide).

#include "platform/core/behaviour.h"

namespace lump {

class VertexIdxToUv final : public Behaviour {
  LUMP_COMPONENT(VertexIdxToUv)

 public:
  void Reflect(FieldVisitor& v) override { v("channel", channel); }
  void Start() override;

  int channel = 2;
};

}  // namespace lump
