// The crowd's whole path on a real ES 3.0 context: the baked human, its
// material and data asset from assets/, controllers writing property
// blocks, and the playback shader drawing every human in one instanced call.

#include <gtest/gtest.h>

#include "gpu_animation/gpu_animation_controller.h"
#include "gpu_animation/gpu_animation_types.h"
#include "platform/assets/resource_store.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/gl/screenshot.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/reference_image_test_support.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"

namespace lump {
namespace {

class CrowdRenderTest : public ::testing::Test {
 protected:
  void Open(int width, int height, Vector3 eyeAt = {0, 1.4f, -6}, float fieldOfView = 30) {
    ASSERT_NO_THROW(_window = std::make_unique<gl::GlWindow>(
                        gl::WindowOptions{width, height, "test", true, false}));
    RegisterRenderTypes(_registry);
    RegisterGPUAnimationTypes(_registry);
    _store = &_world.Install(
        std::make_unique<ResourceStore>(_world, LUMP_SOURCE_DIR "/assets", _registry));
    _render = &_world.Install(std::make_unique<RenderSystem>(
        _world, std::make_unique<gl::GlRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
    _render->SetScreenSize(width, height);
    GameObject& eye = _world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetBackgroundColor({0.55f, 0.78f, 0.92f, 1});
    camera.SetFieldOfView(fieldOfView);
    eye.transform().SetPosition(eyeAt);
    eye.transform().LookAt(Vector3{eyeAt.x, 0.9f, 0});
    GameObject& sun = _world.CreateGameObject("Sun");
    sun.transform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<Light>();
  }

  // A walking human at `x`, `offset` seconds into its walk, in `shirt`.
  GPUAnimationController& AddHuman(float x, float offset, Color shirt, const char* clip) {
    GameObject& go = _world.CreateGameObject("Human");
    go.SetActive(false);
    go.transform().SetPosition({x, 0, 0});
    go.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // walking to +x, seen side on
    go.AddComponent<MeshFilter>().SetSharedMesh(_store->Load<Mesh>("baked/Human/Human.mesh"));
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(_store->Load<Material>("baked/Human/HumanMaterial"));
    auto& c = go.AddComponent<GPUAnimationController>();
    c.SetRenderer(&r);
    c.SetAnimationData(_store->Load<GPUAnimationDataScriptableObject>("baked/Human/Human"));
    go.SetActive(true);
    c.PlayAnimation(std::string(clip));
    c.SetAnimationOffset(offset);
    c.SetColor(shirt);
    return c;
  }

  std::unique_ptr<gl::GlWindow> _window;
  ComponentRegistry _registry;
  World _world;
  ResourceStore* _store = nullptr;
  RenderSystem* _render = nullptr;
};

// Two walkers half a stride apart: one draw, and the two figures differ
// once the second is moved onto the first.
TEST_F(CrowdRenderTest, TwoHumansAtDifferentOffsetsDrawDifferentPoses) {
  constexpr int kWidth = 320, kHeight = 240;
  Open(kWidth, kHeight);
  AddHuman(-0.8f, 0, {0.9f, 0.25f, 0.2f, 1}, "Walk");
  AddHuman(0.8f, 0.25f, {0.2f, 0.45f, 0.9f, 1}, "Walk");
  _world.Frame(0.02f);
  Image image = gl::ReadFramebuffer(kWidth, kHeight);
  EXPECT_EQ(_render->Device().Stats().drawCalls, 1);
  EXPECT_EQ(_render->Device().Stats().instances, 2);

  // Silhouettes (pixels that are not sky): the left figure against the
  // right one moved onto it.
  auto isFigure = [&](int x, int y) {
    if (x < 0 || x >= kWidth) return false;
    const uint8_t* p = image.Pixel(x, y);
    return std::abs(p[0] - 140) + std::abs(p[1] - 199) + std::abs(p[2] - 235) > 30;
  };
  Camera& camera = *_render->MainCamera();
  int shift = static_cast<int>(std::lround(camera.WorldToScreenPoint({0.8f, 0, 0}).x -
                                           camera.WorldToScreenPoint({-0.8f, 0, 0}).x));
  int figure = 0, mismatched = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth / 2; ++x) {
      bool left = isFigure(x, y), right = isFigure(x + shift, y);
      figure += left;
      mismatched += left != right;
    }
  EXPECT_GT(figure, 500);
  EXPECT_GT(mismatched, figure / 10) << "the two walkers look alike";
  testing::ExpectMatchesReference(image, LUMP_SOURCE_DIR "/gpu_animation/testdata/TwoWalkers.png");
}

// The picture in docs/gpu_animation.md: one walk cycle as eight frames side
// by side, each human an eighth of the clip later than the one before.
TEST_F(CrowdRenderTest, TheWalkCycleInEightFrames) {
  constexpr int kWidth = 800, kHeight = 200;
  Open(kWidth, kHeight, {0, 0.9f, -9}, 14);
  for (int k = 0; k < 8; ++k) AddHuman(-3.5f + k, k / 8.0f - 0.02f, {0.9f, 0.3f, 0.25f, 1}, "Walk");
  _world.Frame(0.02f);
  Image image = gl::ReadFramebuffer(kWidth, kHeight);
  EXPECT_EQ(_render->Device().Stats().drawCalls, 1);
  testing::ExpectMatchesReference(image, LUMP_SOURCE_DIR "/docs/images/walk_cycle.png");
}

// The sun casts the crowd's baked poses onto the ground: the ground behind
// a human, away from the sun, is darker than open ground.
TEST_F(CrowdRenderTest, HumansCastTheirBakedPoseOntoTheGround) {
  constexpr int kWidth = 320, kHeight = 240;
  Open(kWidth, kHeight, {0, 3.5f, -6}, 40);
  GameObject& ground = _world.CreateGameObject("Ground");
  ground.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(Primitives::Plane()));
  auto groundMaterial = std::make_shared<Material>("lit");
  groundMaterial->SetColor("_BaseColor", {0.62f, 0.8f, 0.52f, 1});
  ground.AddComponent<MeshRenderer>().SetSharedMaterial(groundMaterial);
  AddHuman(0, 0.3f, {0.9f, 0.3f, 0.25f, 1}, "Idle");
  _world.Frame(0.02f);
  Image image = gl::ReadFramebuffer(kWidth, kHeight);
  EXPECT_EQ(_render->Device().Stats().shadowDrawCalls, 2);  // the ground and the human

  // The sun shines along its forward: the shadow lies that way from the feet.
  Camera& camera = *_render->MainCamera();
  Vector3 sun = (Quaternion::Euler(50, -30, 0) * Vector3::Forward()).Normalized();
  Vector3 along{sun.x, 0, sun.z};
  auto groundAt = [&](Vector3 p) {
    Vector3 s = camera.WorldToScreenPoint(p);
    const uint8_t* px = image.Pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    return px[0] + px[1] + px[2];
  };
  int inShadow = groundAt(along.Normalized() * 0.7f);
  int open = groundAt(along.Normalized() * -1.5f);
  EXPECT_LT(inShadow, open * 3 / 4) << "in shadow " << inShadow << ", open ground " << open;
  testing::ExpectMatchesReference(image, LUMP_SOURCE_DIR "/gpu_animation/testdata/HumanShadow.png");
}

}  // namespace
}  // namespace lump
