#pragma once
// The game's own low-poly props and dressing, each built from a few coloured
// solids standing on the ground at the origin (y up, length along z).

#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace lump::props {

struct PropModel {
  std::string name;  // the file name under assets/meshes/props/, without ".mesh"
  Mesh mesh;
};

// Every model, in a fixed order.
std::vector<PropModel> AllPropModels();

}  // namespace lump::props
