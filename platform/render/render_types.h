#pragma once
// Makes the render components and assets loadable from prefab and asset
// files: MeshFilter, MeshRenderer, Camera, Light and LineRenderer; .png
// textures, .mesh meshes, and JSON files of type "Material" and "Mesh"
// (a named primitive). See docs/render.md for the formats.

namespace lump {

class ComponentRegistry;

void RegisterRenderTypes(ComponentRegistry& registry);

}  // namespace lump
