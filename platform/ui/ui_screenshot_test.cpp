// The UI scene through the whole path to pixels on a real ES 3.0 context
// (SDL's offscreen driver): a button with a sprite, a money label, a
// half-transparent group and a 3D text in the world, against a reference.

#include <gtest/gtest.h>

#include "platform/assets/resource_store.h"
#include "platform/core/world.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/reference_image_test_support.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace lump {
namespace {

constexpr int kWidth = 270, kHeight = 480;

TEST(UiScreenshotTest, UiSceneMatchesItsReference) {
  std::unique_ptr<gl::GlWindow> window;
  ASSERT_NO_THROW(window = std::make_unique<gl::GlWindow>(
                      gl::WindowOptions{kWidth, kHeight, "ui", true, false}));
  ComponentRegistry registry;
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
  World world;
  world.Install(std::make_unique<ResourceStore>(world, LUMP_SOURCE_DIR "/assets", registry));
  world
      .Install(std::make_unique<RenderSystem>(
          world, std::make_unique<gl::GlRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")))
      .SetScreenSize(kWidth, kHeight);
  world.Install(std::make_unique<UiSystem>(world));
  world.Assets().LoadScene("scenes/UiTest");

  world.Frame(1.0f / 60);
  Image image = gl::ReadFramebuffer(kWidth, kHeight);
  EXPECT_EQ(world.Render().Device().Stats().quads, 4 + 6 + 3 + 6 + 2)
      << "a quad per glyph of 9/10, $1.23K, Max and Size Up, the panel and the button";

  testing::ExpectMatchesReference(image, LUMP_SOURCE_DIR "/platform/ui/testdata/UiScene.png");
}

}  // namespace
}  // namespace lump
