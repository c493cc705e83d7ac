/*
 * Draws small scenes through GlRenderDevice and compares single pixels with colours worked out by
 * hand. Each test follows the same path: write or name the shaders, pack one run of floats per
 * instance with the model matrix first, then BeginFrame, Clear, SetCamera, the draws,
 * ReadFramebuffer and EndFrame. The fixture's window owns the GL context and is a member, while
 * the device is a local of the test body, so the device is destroyed while its context still
 * exists. Most expected positions follow from one scale, 20 pixels per world unit.
 */
#include "platform/render/gl/gl_render_device.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/test_folder.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/shader_property.h"

namespace lump::gl {
namespace {

constexpr int kSize = 200;

// Every test draws into a real ES 3.0 context on the offscreen driver,
// which needs no display.
class GlDeviceTest : public ::testing::Test {
 protected:
  // The fatal assertion here makes gtest skip the test body when no context can be made, so a test
  // never builds a device without one. The last two options ask for the offscreen driver and no
  // vsync.
  void SetUp() override {
    ASSERT_NO_THROW(
        _window = std::make_unique<GlWindow>(WindowOptions{kSize, kSize, "test", true, false}));
  }

  // A camera at the origin looking along +z with one world unit per
  // kSize / 10 pixels: x in [0, 10] and y in [0, 10] fill the screen.
  static CameraState FlatCamera() {
    // GL clip space expects the view direction along -z, so the view flips z: an object at z = 5
    // lands at -5 in view space, between the near plane at 0.1 and the far plane at 100. With 200
    // pixels over 10 units, x = 2.5 falls on pixel column 50.
    CameraState c;
    c.view = Matrix4x4::Scale({1, 1, -1});
    c.projection = Matrix4x4::Orthographic(0, 10, 0, 10, 0.1f, 100);
    return c;
  }

  // Appends 20 floats: the 16 of the matrix, then one four-float slot with the colour. The device
  // reads the stream by position alone, so the order and the count must match what the shader's
  // layout expects.
  static void PutInstance(std::vector<float>& data, Vector3 position, float scale, Color color) {
    Matrix4x4 m = Matrix4x4::TRS(position, Quaternion::Identity(), {scale, scale, scale});
    data.insert(data.end(), m.m, m.m + 16);
    data.insert(data.end(), {color.r, color.g, color.b, color.a});
  }

  std::unique_ptr<GlWindow> _window;
};

TEST_F(GlDeviceTest, LitSphereIsShadedAndLinesDraw) {
  GlRenderDevice device(LUMP_SOURCE_DIR "/assets/shaders");
  Mesh sphere = Primitives::Sphere();
  Material lit("lit");
  std::vector<float> data;
  PutInstance(data, {5, 5, 10}, 8, Color::White());

  CameraState camera = FlatCamera();
  DirectionalLightState light;
  light.direction = {-1, 0, 0};  // travels towards -x: the +x side is lit
  light.ambient = {0.1f, 0.1f, 0.1f, 1};
  device.BeginFrame(kSize, kSize);
  device.Clear(Color::Black());
  device.SetCamera(camera);
  device.SetLight(light);
  device.DrawInstanced({&sphere, &lit, 1, data});
  const Vector3 line[] = {{1, 0.5f, 2}, {9, 0.5f, 2}};
  device.DrawLines(line, 0.5f, Color::Green());
  // The read comes before EndFrame because the pixels wanted are those of the frame still being
  // drawn.
  Image image = ReadFramebuffer(kSize, kSize);
  device.EndFrame();

  // 60 pixels is 3 units either side of the sphere's centre at x = 5. The background is black, so
  // a red value above 10 on the dark side can only come from the sphere itself.
  const uint8_t* litSide = image.Pixel(kSize / 2 + 60, kSize / 2);
  const uint8_t* darkSide = image.Pixel(kSize / 2 - 60, kSize / 2);
  EXPECT_GT(litSide[0], 150);
  EXPECT_LT(darkSide[0], 40);
  EXPECT_GT(darkSide[0], 10);  // ambient still shows
  // The line lies at y = 0.5, 10 pixels above the bottom, and image rows count from the top, so
  // its row is 200 - 1 - 10 = 189.
  const uint8_t* onLine = image.Pixel(kSize / 2, kSize - 1 - 10);
  EXPECT_EQ(onLine[1], 255);
  EXPECT_EQ(onLine[0], 0);
  EXPECT_EQ(device.Stats().drawCalls, 2);
}

// Baked animation data reaches vertex shaders through float textures read
// with texelFetch: each instance here takes its colour from texel
// (instance, 0) of an RGBA32F and an RGBA16F texture.
TEST_F(GlDeviceTest, VertexShadersReadFloatTexturesWithTexelFetch) {
  testing::TestFolder shaders;
  shaders.Write("fetch.vert", R"(#version 300 es
in vec3 a_position;
in mat4 i_model;
uniform mat4 u_viewProjection;
uniform highp sampler2D _Data32;
uniform highp sampler2D _Data16;
out vec4 v_color;
void main() {
  v_color = vec4(texelFetch(_Data32, ivec2(gl_InstanceID, 0), 0).rg,
                 texelFetch(_Data16, ivec2(gl_InstanceID, 0), 0).b, 1.0);
  gl_Position = u_viewProjection * (i_model * vec4(a_position, 1.0));
})");
  shaders.Write("fetch.frag", R"(#version 300 es
precision highp float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; })");

  GlRenderDevice device(shaders.Path().string());
  Mesh quad = Primitives::Quad();
  Material material("fetch");
  // Instance 0 takes red 1 and green 0 from the first texture and blue 0 from the second, which
  // gives red. Instance 1 takes 0 and 1, then blue 1, which gives cyan. A swapped texture or a
  // texel index stuck at 0 would change one of the two.
  material.SetTexture("_Data32", std::make_shared<Texture2D>(Texture2D::FromFloats(
                                     2, 1, TextureFormat::RGBA32F, {1, 0, 0, 0, 0, 1, 0, 0})));
  material.SetTexture("_Data16", std::make_shared<Texture2D>(Texture2D::FromFloats(
                                     2, 1, TextureFormat::RGBA16F, {0, 0, 0, 0, 0, 0, 1, 0})));
  std::vector<float> data;
  // This shader declares no inst_ inputs, so an instance is just its 16 matrix floats. The centres
  // at 2.5 and 7.5 are the pixel columns 50 and 150 sampled below.
  for (float x : {2.5f, 7.5f}) {
    Matrix4x4 m = Matrix4x4::TRS({x, 5, 5}, Quaternion::Identity(), {4, 4, 4});
    data.insert(data.end(), m.m, m.m + 16);
  }
  device.BeginFrame(kSize, kSize);
  device.Clear(Color::Black());
  device.SetCamera(FlatCamera());
  device.DrawInstanced({&quad, &material, 2, data});
  Image image = ReadFramebuffer(kSize, kSize);
  device.EndFrame();

  const uint8_t* left = image.Pixel(kSize / 4, kSize / 2);
  const uint8_t* right = image.Pixel(3 * kSize / 4, kSize / 2);
  EXPECT_EQ((std::array<int, 3>{left[0], left[1], left[2]}), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ((std::array<int, 3>{right[0], right[1], right[2]}), (std::array<int, 3>{0, 255, 255}));
}

// A crowd shader's values: twelve floats and two colours per instance, more
// than GL ES 3.0's free attributes hold one per value. The floats share
// slots; one slot borrows the colour attribute, which the next draw of the
// same mesh must find back as the mesh's own vertex colours.
TEST_F(GlDeviceTest, TwelveFloatsAndTwoColoursPerInstanceReachTheShader) {
  testing::TestFolder shaders;
  // The shader adds up all twelve floats, so one that is lost or read from the wrong place shifts
  // the brightness of the result.
  std::string wide = "#version 300 es\nin vec3 a_position;\nin mat4 i_model;\n";
  std::string sum = "0.0";
  for (int k = 0; k < 12; ++k) {
    wide += "in float inst_F" + std::to_string(k) + ";\n";
    sum += " + inst_F" + std::to_string(k);
  }
  wide +=
      "in vec4 inst_Tint;\nin vec4 inst_Extra;\nuniform mat4 u_viewProjection;\n"
      "out vec4 v_color;\nvoid main() {\n  v_color = vec4(inst_Tint.rgb * (" +
      sum +
      "), 1.0) + inst_Extra;\n  gl_Position = u_viewProjection * (i_model * "
      "vec4(a_position, 1.0));\n}\n";
  shaders.Write("wide.vert", wide);
  shaders.Write("vcolor.vert", R"(#version 300 es
in vec3 a_position;
in vec4 a_color;
in mat4 i_model;
uniform mat4 u_viewProjection;
out vec4 v_color;
void main() {
  v_color = a_color;
  gl_Position = u_viewProjection * (i_model * vec4(a_position, 1.0));
})");
  const char* frag = R"(#version 300 es
precision highp float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; })";
  shaders.Write("wide.frag", frag);
  shaders.Write("vcolor.frag", frag);

  GlRenderDevice device(shaders.Path().string());
  const InstanceLayout& layout = device.InstanceLayoutOf("wide");
  // Twelve floats packed four to a slot take three slots, and each colour takes one more. Of the
  // sixteen attribute locations ES 3.0 guarantees, the mesh has eight and the matrix four, so five
  // slots are one more than is left.
  ASSERT_EQ(layout.slots, 5);
  Mesh quad = Primitives::Quad();
  // Blue vertex colours make the second draw a check of the colour attribute: blue appears only if
  // a_color reads the mesh's own data again.
  quad.SetColors(std::vector<Color>(quad.Vertices().size(), Color::Blue()));
  Material wideMaterial("wide"), vcolor("vcolor");
  // Left: each float 1/12 of red; right: the floats add to half of green plus an extra blue.
  std::vector<float> data;
  for (int i = 0; i < 2; ++i) {
    Matrix4x4 m = Matrix4x4::TRS({i ? 7.5f : 2.5f, 7.5f, 5}, Quaternion::Identity(), {4, 4, 4});
    size_t base = data.size();
    data.insert(data.end(), m.m, m.m + 16);
    // Growing the vector first fills the slots with zeros and settles its storage, so the pointers
    // taken in the loop below stay valid.
    data.resize(base + static_cast<size_t>(InstancedBatch::FloatsPerInstance(layout.slots)));
    for (const InstancedInput& in : layout.inputs) {
      // Skips the 16 matrix floats, then goes to the input's place: slot 2, component 1 is float
      // 16 + 9 = 25 of the instance.
      float* out = &data[base + 16 + static_cast<size_t>(in.slot * 4 + in.component)];
      std::string name = ShaderProperty::Name(in.property);
      Vector4 v = name == "_Tint"    ? (i ? Vector4{0, 1, 0, 0} : Vector4{1, 0, 0, 0})
                  : name == "_Extra" ? (i ? Vector4{0, 0, 1, 0} : Vector4{})
                                     : Vector4{i ? 0.5f / 12 : 1.0f / 12, 0, 0, 0};
      // Copies just the input's own components. Writing all four for a single float would
      // overwrite the neighbours that share its slot.
      std::memcpy(out, &v, sizeof(float) * static_cast<size_t>(in.components));
    }
  }
  std::vector<float> below;
  Matrix4x4 m = Matrix4x4::TRS({5, 2.5f, 5}, Quaternion::Identity(), {4, 4, 4});
  below.insert(below.end(), m.m, m.m + 16);

  device.BeginFrame(kSize, kSize);
  device.Clear(Color::Black());
  device.SetCamera(FlatCamera());
  // The order matters: the wide draw borrows the colour attribute of this mesh, and the next draw
  // uses the same mesh with a shader that reads it.
  device.DrawInstanced({&quad, &wideMaterial, 2, data});
  device.DrawInstanced({&quad, &vcolor, 1, below});
  Image image = ReadFramebuffer(kSize, kSize);
  device.EndFrame();

  auto rgb = [&](int x, int yFromTop) {
    const uint8_t* p = image.Pixel(x, yFromTop);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgb(kSize / 4, kSize / 4), (std::array<int, 3>{255, 0, 0}));
  // The twelve floats of 0.5 / 12 add up to 0.5, so green is 127.5 of 255 and may round either
  // way, while the extra colour gives full blue.
  auto right = rgb(3 * kSize / 4, kSize / 4);
  EXPECT_EQ(right[0], 0);
  EXPECT_NEAR(right[1], 128, 1);
  EXPECT_EQ(right[2], 255);
  EXPECT_EQ(rgb(kSize / 2, 3 * kSize / 4), (std::array<int, 3>{0, 0, 255}));
}

// The fragment shader is valid and the vertex shader uses an undeclared name, so the error must
// name the vertex file. The device is built outside the try block: the error is expected from
// asking for the layout, not from construction.
TEST_F(GlDeviceTest, BrokenShaderErrorNamesTheFile) {
  testing::TestFolder shaders;
  shaders.Write("bad.vert", "#version 300 es\nvoid main() { gl_Position = oops; }\n");
  shaders.Write("bad.frag", "#version 300 es\nvoid main() {}\n");
  GlRenderDevice device(shaders.Path().string());
  try {
    device.InstanceLayoutOf("bad");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.vert"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lump::gl
