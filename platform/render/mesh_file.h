#pragma once
// The binary runtime mesh format (.mesh), written by the offline tools and
// read by the asset loader. All numbers little-endian:
//
//   "LMSH"  u32 version (1)  u32 vertexCount  u32 indexCount
//   u8 hasNormals  u8 hasTangents  u8 hasColors  u8 0
//   u8 uvDimension[4]            (0 = channel unused, else 2..4)
//   f32 positions[vertexCount * 3]
//   f32 normals[vertexCount * 3]        if hasNormals
//   f32 tangents[vertexCount * 4]       if hasTangents
//   f32 colors[vertexCount * 4]         if hasColors
//   f32 uv[c][vertexCount * dim[c]]     for each used channel c, in order
//   u32 indices[indexCount]
//
// Bounds are recomputed on load.

#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace lump {

std::string WriteMeshFile(const Mesh& mesh);
// Throws AssetError naming `file` when the bytes are not a well-formed mesh.
Mesh ReadMeshFile(std::string_view bytes, std::string_view file);

}  // namespace lump
