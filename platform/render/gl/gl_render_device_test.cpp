#include "platform/render/gl/gl_render_device.h"

#include <gtest/gtest.h>

#include "platform/core/test_folder.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/mesh_primitives.h"

namespace lump::gl {
namespace {

constexpr int kSize = 200;

// Every test draws into a real ES 3.0 context on the offscreen driver,
// which needs no display.
class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_THROW(
        _window = std::make_unique<GlWindow>(WindowOptions{kSize, kSize, "test", true, false}));
  }

  // A camera at the origin looking along +z with one world unit per
  // kSize / 10 pixels: x in [0, 10] and y in [0, 10] fill the screen.
  static CameraState FlatCamera() {
    CameraState c;
    c.view = Matrix4x4::Scale({1, 1, -1});
    c.projection = Matrix4x4::Orthographic(0, 10, 0, 10, 0.1f, 100);
    return c;
  }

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
  Image image = ReadFramebuffer(kSize, kSize);
  device.EndFrame();

  const uint8_t* litSide = image.Pixel(kSize / 2 + 60, kSize / 2);
  const uint8_t* darkSide = image.Pixel(kSize / 2 - 60, kSize / 2);
  EXPECT_GT(litSide[0], 150);
  EXPECT_LT(darkSide[0], 40);
  EXPECT_GT(darkSide[0], 10);  // ambient still shows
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
  material.SetTexture("_Data32", std::make_shared<Texture2D>(Texture2D::FromFloats(
                                     2, 1, TextureFormat::RGBA32F, {1, 0, 0, 0, 0, 1, 0, 0})));
  material.SetTexture("_Data16", std::make_shared<Texture2D>(Texture2D::FromFloats(
                                     2, 1, TextureFormat::RGBA16F, {0, 0, 0, 0, 0, 0, 1, 0})));
  std::vector<float> data;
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

TEST_F(GlDeviceTest, BrokenShaderErrorNamesTheFile) {
  testing::TestFolder shaders;
  shaders.Write("bad.vert", "#version 300 es\nvoid main() { gl_Position = oops; }\n");
  shaders.Write("bad.frag", "#version 300 es\nvoid main() {}\n");
  GlRenderDevice device(shaders.Path().string());
  try {
    device.InstancedProperties("bad");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.vert"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lump::gl
