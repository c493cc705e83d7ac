/*
 * Runs TargetGroup and VirtualCamera in a whole World on a headless render device and checks the
 * camera pose that comes out. The fixture supplies a main camera and a rig that carries the
 * virtual camera; each rig test gives it targets, steps the world and reads the camera's
 * transform. The rig's first update snaps to its goal, so the tests that measure damping spend one
 * frame on that before they move the target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera_rig/target_group.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/render_system.h"

namespace lump {
namespace {

// How far inside the view a sphere is: the least distance from its surface
// to the view's four side planes (negative when it pokes out).
float MarginInView(const Camera& camera, Vector3 center, float radius) {
  // Camera space has +z ahead. A side plane at half angle h lies z * sin(h) - |x| * cos(h) from a
  // point: with h = 30 degrees, z = 10 and x = 0 that is 5, so a sphere of radius 2 has a margin
  // of 3.
  Vector3 p = camera.WorldToCameraMatrix().MultiplyPoint3x4(center);
  float halfV = camera.FieldOfView() * 0.5f * Mathf::Deg2Rad;
  // The aspect scales the width of the view, not its angle, hence the way through the tangent: a
  // half angle of 45 degrees at aspect 2 becomes 63.4 degrees, not 90.
  float halfH = std::atan(std::tan(halfV) * camera.Aspect());
  float vertical = p.z * std::sin(halfV) - std::fabs(p.y) * std::cos(halfV);
  float horizontal = p.z * std::sin(halfH) - std::fabs(p.x) * std::cos(halfH);
  return std::min(vertical, horizontal) - radius;
}

// Members are initialised in the order they are declared, so the world has to stay first and each
// object has to come before the component added to it.
struct CameraRigTest : ::testing::Test {
  World world;
  RenderSystem& render = world.Install(std::make_unique<RenderSystem>(
      world, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
  GameObject& cameraObject = world.CreateGameObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  GameObject& rig = world.CreateGameObject("Rig");
  VirtualCamera& vcam = rig.AddComponent<VirtualCamera>();

  // No test calls SetCamera, so the rig drives whatever Camera::Main returns, and the tests expect
  // that to be this camera.
  CameraRigTest() { cameraObject.SetTag("MainCamera"); }

  Transform& Point(const char* name, Vector3 at) {
    Transform& t = world.CreateGameObject(name).transform();
    t.SetPosition(at);
    return t;
  }
  // Rounds the number of frames, since 0.5 / (1/60) may come out just under 30 and truncation
  // would then lose a frame.
  void Run(float seconds, float dt = 1.0f / 60) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) world.Frame(dt);
  }
};

TEST_F(CameraRigTest, GroupSphereIsWeightedAndReachesRoundEveryMember) {
  TargetGroup& group = world.CreateGameObject("Group").AddComponent<TargetGroup>();
  EXPECT_FALSE(group.BoundingSphere()) << "an empty group frames nothing";
  group.AddMember(Point("A", {0, 0, 0}), 3, 1);
  group.AddMember(Point("B", {4, 0, 0}), 1, 2);
  Transform& ignored = Point("C", {100, 0, 0});
  group.AddMember(ignored, 0, 5);
  // The centre's x is (0 * 3 + 4 * 1) / 4 = 1. A reaches 1 + 1 = 2 from there and B reaches 5, so
  // B sets the radius; C has weight 0 and changes neither, far off as it is.
  auto s = group.BoundingSphere();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->center, (Vector3{1, 0, 0}));
  EXPECT_EQ(s->radius, 5) << "B's sphere reaches 3 + 2 from the centre";
  EXPECT_EQ(group.MemberCount(), 3);
  EXPECT_EQ(group.Members()[2].target.Get(), &ignored) << "members keep their order";
  world.DestroyImmediate(ignored.gameObject());
  // With its weight above 0, C is now left out only because its target is gone.
  group.Members()[2].weight = 1;
  EXPECT_EQ(group.BoundingSphere()->radius, 5) << "a destroyed member takes no part";
}

// The lump grows in jumps, as upgrades make it do; the camera keeps the
// whole group in view from its fixed angle, pulling back smoothly.
TEST_F(CameraRigTest, VirtualCameraKeepsAGrowingGroupInView) {
  GameObject& groupObject = world.CreateGameObject("Group");
  TargetGroup& group = groupObject.AddComponent<TargetGroup>();
  group.AddMember(Point("Lump", {2, 0.5f, 3}), 1, 1);
  group.AddMember(Point("Income", {-6, 0, 10}), 0.5f, 2);
  rig.transform().SetEulerAngles({55, 20, 0});
  // Without a look-at target the rig must leave its rotation alone, so this is what the camera is
  // compared with after each growth step.
  const Quaternion angle = rig.transform().Rotation();
  vcam.SetFollow(&groupObject.transform());
  vcam.SetDamping(0.4f);

  float lastDistance = 0;
  for (float growth : {0.0f, 3.0f, 8.0f, 20.0f}) {
    group.Members()[0].radius = 1 + growth;
    group.Members()[1].radius = 2 + growth;
    // The centre depends on positions and weights, not on radii, so from here on the distance
    // changes only when the camera moves.
    float previous =
        Vector3::Distance(camera.transform().Position(), group.BoundingSphere()->center);
    // 180 frames are 3 s, or 7.5 damping times of 0.4 s, which leaves about 0.06% of the way to
    // go.
    for (int frame = 0; frame < 180; ++frame) {
      world.Frame(1.0f / 60);
      float d = Vector3::Distance(camera.transform().Position(), group.BoundingSphere()->center);
      ASSERT_GE(d, previous - 1e-3f) << "it only ever pulls back while the group grows";
      previous = d;
    }
    for (const TargetGroupMember& m : group.Members())
      EXPECT_GT(MarginInView(camera, m.target->Position(), m.radius), 0)
          << m.target->gameObject().Name() << " with growth " << growth;
    EXPECT_GT(previous, lastDistance);
    lastDistance = previous;
    EXPECT_LT(Quaternion::Angle(camera.transform().Rotation(), angle), 0.01f) << "fixed angle";
  }
}

TEST_F(CameraRigTest, FollowsWithAnOffsetAndLooksAtItsTarget) {
  Transform& lump = Point("Lump", {0, 0, 0});
  vcam.SetFollow(&lump);
  vcam.SetLookAt(&lump);
  vcam.SetFollowOffset({0, 8, -6});
  vcam.SetDamping(0.25f);
  vcam.SetFieldOfView(40);
  world.Frame(1.0f / 60);
  EXPECT_EQ(camera.transform().Position(), (Vector3{0, 8, -6})) << "the first frame snaps";
  EXPECT_EQ(camera.FieldOfView(), 40);
  EXPECT_NEAR(Vector3::Dot(camera.transform().Forward(), Vector3{0, -8, 6}.Normalized()), 1, 1e-5f);

  lump.SetPosition({10, 0, 0});
  world.Frame(0.25f);  // one damping time covers 1 - 1/e of the way
  // The rig starts at x = 0 with its goal at 10, so it should stand at about 6.32.
  EXPECT_NEAR(camera.transform().Position().x, 10 * (1 - std::exp(-1.0f)), 1e-3f);
  // The direction is taken from where the damped camera stands, not from its goal: the aim is
  // worked out after the move and, undamped, gets there in the same frame.
  Vector3 toTarget = (lump.Position() - camera.transform().Position()).Normalized();
  EXPECT_NEAR(Vector3::Dot(camera.transform().Forward(), toTarget), 1, 1e-5f) << "no aim damping";
}

TEST_F(CameraRigTest, DampingDoesNotDependOnTheFrameRate) {
  Transform& lump = Point("Lump", {0, 0, 0});
  vcam.SetFollow(&lump);
  world.Frame(1.0f / 60);
  lump.SetPosition({0, 0, 30});
  // With the default offset and damping of 0.5 s, z goes from -10 toward 20 and reaches about 8.96
  // after half a second.
  Run(0.5f, 1.0f / 60);
  float at60 = camera.transform().Position().z;

  // A second world with the same set-up starts from the same pose, so the frame length is the only
  // difference.
  World other;
  other.Install(std::make_unique<RenderSystem>(
      other, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
  GameObject& otherCamera = other.CreateGameObject("Main Camera");
  otherCamera.SetTag("MainCamera");
  otherCamera.AddComponent<Camera>();
  Transform& otherLump = other.CreateGameObject("Lump").transform();
  VirtualCamera& otherRig = other.CreateGameObject("Rig").AddComponent<VirtualCamera>();
  otherRig.SetFollow(&otherLump);
  other.Frame(1.0f / 60);
  otherLump.SetPosition({0, 0, 30});
  for (int i = 0; i < 15; ++i) other.Frame(1.0f / 30);
  EXPECT_NEAR(otherCamera.transform().Position().z, at60, 1e-3f);
}

}  // namespace
}  // namespace lump
