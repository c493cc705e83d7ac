// The whole path from scene objects to pixels on a real ES 3.0 context
// (SDL's offscreen driver: no display needed).

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace lump::gl {
namespace {

class RenderSceneTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    ASSERT_NO_THROW(
        _window = std::make_unique<GlWindow>(WindowOptions{width, height, "test", true, false}));
    _render = &_world.Install(std::make_unique<RenderSystem>(
        _world, std::make_unique<GlRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
    _render->SetScreenSize(width, height);
  }

  std::unique_ptr<GlWindow> _window;
  World _world;
  RenderSystem* _render = nullptr;
};

// The crowd case: every renderer shares one mesh and one material and takes
// its own colour from its property block.
TEST_F(RenderSceneTest, ThousandRenderersWithOwnColoursAreOneInstancedDraw) {
  constexpr int kColumns = 40, kRows = 25, kCell = 8;
  Open(kColumns * kCell, kRows * kCell);
  GameObject& eye = _world.CreateGameObject("Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetBackgroundColor(Color::Black());
  // The grid fills the view at this distance: 25 rows over the field of view.
  float distance = kRows * 0.5f / std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
  eye.transform().SetPosition({kColumns * 0.5f, kRows * 0.5f, -distance});

  auto quad = std::make_shared<Mesh>(Primitives::Quad());
  auto material = std::make_shared<Material>("unlit");
  const Color palette[4] = {Color::Red(), Color::Green(), Color::Blue(), {1, 1, 0, 1}};
  MaterialPropertyBlock block;
  for (int i = 0; i < kColumns * kRows; ++i) {
    GameObject& go = _world.CreateGameObject("Human");
    go.transform().SetPosition({i % kColumns + 0.5f, i / kColumns + 0.5f, 0});
    go.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    go.AddComponent<MeshFilter>().SetSharedMesh(quad);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(material);
    r.GetPropertyBlock(block);
    block.SetColor("_BaseColor", palette[i % 4]);
    r.SetPropertyBlock(block);
  }

  _world.Frame(0.02f);
  Image image = ReadFramebuffer(_window->Width(), _window->Height());

  EXPECT_EQ(_render->Device().Stats().drawCalls, 1);
  EXPECT_EQ(_render->Device().Stats().instances, 1000);
  int wrong = 0;
  for (int i = 0; i < kColumns * kRows; ++i) {
    int x = (i % kColumns) * kCell + kCell / 2, yFromBottom = (i / kColumns) * kCell + kCell / 2;
    const uint8_t* p = image.Pixel(x, image.height - 1 - yFromBottom);
    Color want = palette[i % 4];
    if (p[0] != want.r * 255 || p[1] != want.g * 255 || p[2] != want.b * 255) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "of 1000 instances";
}

}  // namespace
}  // namespace lump::gl
