#pragma once
// Bakes our human: builds the character in a headless world, runs the
// animation baker over its loops (Idle, Walk, Run) and poses it in each
// caught pose. Gives every generated file, as a path under assets/ and its
// bytes; the same build always gives the same bytes.
//
//   baked/Human/Human.json, .mesh, Positions/Normals/Tangents.hft, Material.json
//   baked/Human/HumanLod1.mesh, HumanLod2.mesh (coarser levels of Human.mesh)
//   baked/Human/HumanPose{ArmsUp,Flailing,Curled}.mesh, HumanPoseMaterial.json
//   baked/Human/clips/{Idle,Walk,Run,ArmsUp,Flailing,Curled}.json

#include <string>
#include <utility>
#include <vector>

namespace lump {
class Log;
}

namespace lump::human {

using GeneratedFiles = std::vector<std::pair<std::string, std::string>>;

// The baker's log lines go to `log`.
GeneratedFiles BakeHuman(Log& log);

}  // namespace lump::human
