#pragma once
// Where the sun's shadow map goes: an orthographic view along the light
// around the part of the ground (y = 0) the camera sees, so the map's
// texels are spent where the player looks. The centre moves in whole
// texels, so shadows do not shimmer as the camera follows the lump.

#include "platform/core/vector.h"
#include "platform/render/render_device.h"

namespace lump {

class Camera;

struct SunShadowSettings {
  int mapSize = 1024;      // texels a side: a phone's budget
  float maxRadius = 45;    // metres of ground the map may cover from its centre
  float casterHeight = 4;  // how far above the ground casters may reach
  float strength = 0.55f;  // how much of the sun a shadow takes away
};

// `screenWidth` and `screenHeight` are the camera's screen in pixels.
ShadowState SunShadow(const Camera& camera, int screenWidth, int screenHeight,
                      Vector3 lightDirection, const SunShadowSettings& settings = {});

}  // namespace lump
