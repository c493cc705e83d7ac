#pragma once
// Fixed vertex attribute locations shared by every shader (bound by name
// before linking) and by the mesh and instance buffers. Per-instance slots
// take 12..15 first, then the mesh locations a shader does not declare
// (GlProgram::SlotLocations).

namespace lump::gl {

enum Attribute : unsigned {
  kPosition = 0,
  kNormal = 1,
  kTangent = 2,
  kUv0 = 3,  // kUv0 + channel for channels 0..3
  kColor = 7,
  kModel = 8,       // a mat4: locations 8..11
  kInstanced = 12,  // the first per-instance slots: 12..15
  kAttributeCount = 16,
};

}  // namespace lump::gl
