/*
 * Loads render components and assets through a real resource store over a temporary folder, and
 * checks both the values that arrive and the messages for broken input. The fixture writes a small
 * set of good files, registers the render types, opens the store and installs a render system on a
 * headless device. Tests then add their own files and load them by path, mostly through a prefab,
 * so a failure travels through the same layers as in use.
 */
#include "platform/render/render_types.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/assets_test_support.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_file.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace lump {
namespace {

class RenderTypesTest : public testing::AssetFolderTest {
 protected:
  void SetUp() override {
    Write("shaders/lit.vert", "");  // materials only check that their shader exists
    // The fragment file is needed as well, because loading a material runs ShaderLibrary::Get on
    // the pair. Empty sources declare no inputs and need no slots, so they pass.
    Write("shaders/lit.frag", "");
    Write("meshes/Sphere.json", R"({"type": "Mesh", "primitive": "Sphere"})");
    Write("materials/Red.json", R"({"type": "Material", "shader": "lit",
        "properties": {"_BaseColor": [1, 0, 0], "_MainTex": {"asset": "textures/Dot.png"}}})");
    // One pixel with a different value in each channel, so a test that reads a single byte can
    // tell which channel it got.
    Image dot{1, 1, {10, 20, 30, 255}};
    // The folder has to exist before WritePng writes the file into it.
    std::filesystem::create_directories(folder.Path() / "textures");
    WritePng(dot, folder.File("textures/Dot.png"));
    RegisterRenderTypes(registry);
    OpenStore();
    // The device draws with the shaders of the source tree, while the store checks materials
    // against the empty "lit" pair in the test folder.
    world.Install(std::make_unique<RenderSystem>(
        world, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
  }
};

// Puts five components on one object, with values unlikely to be defaults, then reads them back
// and renders one frame.
TEST_F(RenderTypesTest, EveryRenderComponentLoadsFromAPrefabAndDraws) {
  Write("prefabs/Scene.json", R"({"name": "Root", "components": [
      {"type": "MeshFilter", "mesh": {"asset": "meshes/Sphere"}},
      {"type": "MeshRenderer", "material": {"asset": "materials/Red"}},
      {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200,
       "backgroundColor": "#102030"},
      {"type": "Light", "color": [1, 0.5, 0], "intensity": 2},
      {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 2, 3]], "width": 0.25,
       "color": [0, 1, 0], "useWorldSpace": false}]})");
  GameObject& copy = world.Instantiate(store->LoadTemplate("prefabs/Scene"));

  const Mesh& mesh = *copy.GetComponent<MeshFilter>()->SharedMesh();
  // The prefab asks for "meshes/Sphere" without an extension; the mesh carries the path of the
  // file that was found, extension included.
  EXPECT_EQ(mesh.name, "meshes/Sphere.json");
  EXPECT_EQ(mesh.VertexCount(), Primitives::Sphere().VertexCount());
  const Material& material = *copy.GetComponent<MeshRenderer>()->SharedMaterial();
  EXPECT_EQ(material.GetColor("_BaseColor"), Color::Red());
  Texture2D* texture = material.FindTexture(ShaderProperty::Id("_MainTex"));
  ASSERT_NE(texture, nullptr);
  // Byte 1 is the green channel of the only pixel, 20 in the fixture's image.
  EXPECT_EQ(texture->Pixels()[1], 20);
  // Comparing addresses shows that the material holds the very texture the store hands out.
  EXPECT_EQ(texture, store->Load<Texture2D>("textures/Dot.png").get()) << "shared, not copied";
  auto* camera = copy.GetComponent<Camera>();
  EXPECT_EQ(camera->FieldOfView(), 40);
  EXPECT_EQ(camera->NearClipPlane(), 0.5f);
  EXPECT_EQ(camera->FarClipPlane(), 200);
  // 0x30 is 48, and 48 / 255 is about 0.188, which has no exact float, hence the tolerance.
  EXPECT_NEAR(camera->BackgroundColor().b, 0x30 / 255.0f, 1e-6f);
  EXPECT_EQ(copy.GetComponent<Light>()->Intensity(), 2);
  // The prefab gives three numbers, so alpha is expected to be filled in as 1.
  EXPECT_EQ(copy.GetComponent<Light>()->GetColor(), (Color{1, 0.5f, 0, 1}));
  auto* line = copy.GetComponent<LineRenderer>();
  EXPECT_EQ(line->Positions().at(1), (Vector3{1, 2, 3}));
  EXPECT_EQ(line->Width(), 0.25f);
  EXPECT_FALSE(line->UseWorldSpace());

  // The counters are read after a single frame, so the expected 2 is the draw calls of that frame
  // alone.
  world.Frame(0.02f);
  EXPECT_EQ(world.Render().Device().Stats().drawCalls, 2);  // the sphere and the line
}

// Writes a mesh to the binary format and loads it back through the store. Colours and a third UV
// set are added to the capsule so that optional channels make the trip too.
TEST_F(RenderTypesTest, BinaryMeshFilesKeepEveryChannel) {
  Mesh original = Primitives::Capsule();
  original.SetColors(std::vector<Color>(original.VertexCount(), Color::Blue()));
  // The channel is declared with three components, so the fourth number stays 0 and the whole
  // Vector4 values can be compared after loading.
  std::vector<Vector4> uv2(original.VertexCount(), Vector4{1, 2, 3, 0});
  original.SetUvs(2, uv2, 3);
  Write("meshes/Baked.mesh", WriteMeshFile(original));

  auto mesh = store->Load<Mesh>("meshes/Baked");
  EXPECT_EQ(mesh->Vertices(), original.Vertices());
  EXPECT_EQ(mesh->Normals(), original.Normals());
  EXPECT_EQ(mesh->Tangents(), original.Tangents());
  EXPECT_EQ(mesh->Colors(), original.Colors());
  EXPECT_EQ(mesh->Uvs(0), original.Uvs(0));
  EXPECT_EQ(mesh->UvDimension(2), 3);
  EXPECT_EQ(mesh->Uvs(2), uv2);
  // UV set 1 was not filled in, and must come back absent rather than as an array of zeros.
  EXPECT_EQ(mesh->UvDimension(1), 0);
  EXPECT_EQ(mesh->Triangles(), original.Triangles());
  EXPECT_EQ(mesh->GetBounds().Size(), original.GetBounds().Size());
}

// Found by fuzz_mesh: no vertices and no indices, once undefined behaviour in the reader.
TEST_F(RenderTypesTest, AMeshFileWithNothingInItLoadsEmpty) {
  // The length is passed explicitly because the text holds zero bytes, and a plain C string would
  // end at the first one. 24 bytes is just what precedes the first vertex position.
  const std::string empty("LMSH\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x02\x04\0\0", 24);
  const Mesh mesh = ReadMeshFile(empty, "meshes/Empty.mesh");
  EXPECT_EQ(mesh.VertexCount(), 0);
  EXPECT_TRUE(mesh.Triangles().empty());
}

// Each case is one broken component on an object called "A". The error must start with the
// prefab's file and contain the expected detail, so that a problem deep in an asset can still be
// traced to the object using it.
TEST_F(RenderTypesTest, BrokenInputNamesFileObjectAndField) {
  std::string mesh = WriteMeshFile(Primitives::Quad());
  std::string badIndex = mesh;
  // Indices take four bytes, low byte first, so the byte four from the end is the low byte of the
  // last one. A quad has vertices 0 to 3, which makes 9 out of range.
  badIndex[badIndex.size() - 4] = 9;  // the last index now points past the 4 vertices
  std::string nanPosition = mesh, hugeCount = mesh;
  nanPosition.replace(24, 4, std::string("\0\0\xC0\x7F", 4));  // the first x is a NaN
  // The expected error is "truncated": the file is far too short for that many vertices.
  hugeCount.replace(8, 4, "\xFF\xFF\xFF\xFF");                 // four billion vertices
  Write("meshes/NanPosition.mesh", nanPosition);
  Write("meshes/HugeCount.mesh", hugeCount);
  // Five bytes is one more than an index, so the file ends in the middle of the index before the
  // last.
  Write("meshes/Truncated.mesh", mesh.substr(0, mesh.size() - 5));
  Write("meshes/BadIndex.mesh", badIndex);
  // At 26 bytes this is longer than the 24 that precede the vertex data, so it has to be refused
  // for its content and not for its length.
  Write("meshes/NotAMesh.mesh", "hello, world, this is text");
  Write("meshes/Star.json", R"({"type": "Mesh", "primitive": "Star"})");
  // 4 is a valid cell count, so the primitive is the only thing wrong here.
  Write("meshes/FineCube.json", R"({"type": "Mesh", "primitive": "Cube", "cells": 4})");
  Write("meshes/HugePlane.json", R"({"type": "Mesh", "primitive": "Plane", "cells": 100000})");
  Write("textures/Broken.png", "not a png");
  Write("materials/Glow.json", R"({"type": "Material", "shader": "glow"})");
  Write("shaders/half.vert", "");  // a vertex stage with no fragment stage beside it
  Write("materials/Half.json", R"({"type": "Material", "shader": "half"})");
  Write(
      "materials/NoTexture.json",
      R"({"type": "Material", "shader": "lit", "properties": {"_MainTex": {"asset": "textures/Gone.png"}}})");
  // The component is JSON text; the message is a part of the error, not the whole of it.
  struct Case {
    const char* component;
    const char* message;
  };
  // The first three cases break a field of the component itself; the others refer to an asset that
  // is missing, malformed or of another type. The misspelt "fieldOfVeiw" is the input under test.
  // The "Half" message stops after the field, since the rest is the shader library's own text
  // about the fragment file.
  const Case cases[] = {
      {R"({"type": "Camera", "fieldOfVeiw": 40})", "A: Camera field 'fieldOfVeiw': unknown field"},
      {R"({"type": "Light", "intensity": "bright"})",
       "A: Light field 'intensity': expected a number"},
      {R"({"type": "LineRenderer", "positions": [[0, 0]]})", "LineRenderer field 'positions[0]'"},
      {R"({"type": "MeshRenderer", "material": {"asset": "materials/Missing"}})",
       "MeshRenderer field 'material': materials/Missing.json: missing file"},
      {R"({"type": "MeshRenderer", "material": {"asset": "meshes/Sphere"}})",
       "MeshRenderer field 'material': asset \"meshes/Sphere\" has the wrong type"},
      {R"({"type": "MeshRenderer", "material": {"asset": "materials/Glow"}})",
       "materials/Glow.json: field 'shader': no shader 'glow'"},
      {R"({"type": "MeshRenderer", "material": {"asset": "materials/Half"}})",
       "materials/Half.json: field 'shader': "},
      {R"({"type": "MeshRenderer", "material": {"asset": "materials/NoTexture"}})",
       "materials/NoTexture.json: property '_MainTex': textures/Gone.png: missing file"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/Star"}})",
       "meshes/Star.json: field 'primitive' must be one of Cube, Sphere"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/FineCube"}})",
       "meshes/FineCube.json: field 'cells' is only for a Plane"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/HugePlane"}})",
       "meshes/HugePlane.json: field 'cells' must be a whole number from 1 to 256, got 100000"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/Truncated"}})",
       "meshes/Truncated.mesh: truncated"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/NanPosition"}})",
       "meshes/NanPosition.mesh: float 0 of a vertex array is not a finite number"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/HugeCount"}})",
       "meshes/HugeCount.mesh: truncated"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/BadIndex"}})",
       "mesh 'meshes/BadIndex.mesh': index 9 is past its 4 vertices"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "meshes/NotAMesh"}})",
       "meshes/NotAMesh.mesh: not a mesh file"},
      {R"({"type": "MeshFilter", "mesh": {"asset": "textures/Broken.png"}})",
       "cannot decode texture 'textures/Broken.png'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Numbered names, from bad/0.json up, give each case a file of its own, so no result can come
    // from an earlier load.
    std::string file = "bad/" + std::to_string(n++) + ".json";
    Write(file, std::string(R"({"name": "A", "components": [)") + c.component + "]}");
    std::string error = TemplateLoadError(file);
    // rfind with position 0 matches only at the start, so this is a test for a prefix.
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lump
