/*
 * Tests the render system through a device that copies what it is handed instead of drawing it.
 * The fixture installs that device in a world with one tagged camera at (0, 0, -10); a typical
 * test adds components, runs _world.Frame and reads the copies. DoBeginFrame clears the recorded
 * lists, so they describe the latest frame. Instance layouts come from the shader library in the
 * source tree, which ties the float offsets checked here to those shaders. The camera tests draw
 * no frame and check the screen and ray conversions directly.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader_library.h"

namespace lump {
namespace {

// Keeps what each frame asked for, so tests can read the instance data.
class RecordingDevice final : public RenderDevice {
 public:
  // The floats are copied because the system refills its buffers in the next frame, while mesh and
  // material are kept as pointers to compare by identity. `data` can be longer than `count`
  // instances, since the system passes a buffer sized for all members of the batch.
  struct Batch {
    const Mesh* mesh;
    const Material* material;
    std::vector<float> data;
    int count;
  };

  const InstanceLayout& InstanceLayoutOf(const std::string& shader) override {
    // The broken material test depends on this throwing for a shader name that does not exist.
    return _shaders.Get(shader).instances;
  }

  std::vector<Batch> batches;
  std::vector<Batch> shadowCasters;
  std::vector<std::vector<Vector3>> lines;
  // Unlike the lists, light and camera are not cleared, so they hold the last values the system
  // set.
  DirectionalLightState light;
  CameraState camera;

 protected:
  // Clearing at the start of a frame, not at its end, leaves the lists readable after Frame
  // returns.
  void DoBeginFrame() override { batches.clear(), shadowCasters.clear(), lines.clear(); }
  void DoClear(Color) override {}
  void DoSetCamera(const CameraState& c) override { camera = c; }
  void DoSetLight(const DirectionalLightState& l) override { light = l; }
  void DoDrawInstanced(const InstancedBatch& b) override {
    batches.push_back(
        {b.mesh, b.material, {b.instanceData.begin(), b.instanceData.end()}, b.instanceCount});
  }
  // The base class ignores shadow casters, so without this override the shadow checks would find
  // none.
  void DoDrawShadowCaster(const InstancedBatch& b) override {
    shadowCasters.push_back(
        {b.mesh, b.material, {b.instanceData.begin(), b.instanceData.end()}, b.instanceCount});
  }
  void DoDrawLines(std::span<const Vector3> points, float, Color) override {
    lines.emplace_back(points.begin(), points.end());
  }
  void DoEndFrame() override {}

 private:
  ShaderLibrary _shaders{LUMP_SOURCE_DIR "/assets/shaders"};
};

class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() {
    auto device = std::make_unique<RecordingDevice>();
    // The raw pointer is taken before the move. The render system owns the device from then on, so
    // it is valid as long as the world keeps that system.
    _device = device.get();
    _world.Install(std::make_unique<RenderSystem>(_world, std::move(device)));
    GameObject& cam = _world.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    _camera = &cam.AddComponent<Camera>();
  }

  MeshRenderer& AddRenderer(Vector3 position, std::shared_ptr<Mesh> mesh,
                            std::shared_ptr<Material> material) {
    GameObject& go = _world.CreateGameObject("Thing");
    go.transform().SetPosition(position);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& r = go.AddComponent<MeshRenderer>();
    // The material arrives after the component was added. That works because batching waits for
    // the next frame.
    r.SetSharedMaterial(std::move(material));
    return r;
  }

  // The _BaseColor of the instance drawn at `x` (the matrix's translation).
  static std::optional<Color> ColourAt(const RecordingDevice::Batch& b, float x) {
    // Assumes a shader with one vec4 slot, so 20 floats per instance: the column-major matrix has
    // its x translation at 12, and the colour follows at 16 to 19.
    const int per = InstancedBatch::FloatsPerInstance(1);
    for (int i = 0; i < b.count; ++i) {
      const float* inst = &b.data[static_cast<size_t>(i) * per];
      // Exact comparison is fine for the small whole positions the tests use. If no instance
      // matches, the empty result fails the caller's comparison with a colour.
      if (inst[12] == x) return Color{inst[16], inst[17], inst[18], inst[19]};
    }
    return std::nullopt;
  }

  World _world;
  RecordingDevice* _device;
  Camera* _camera;
  std::shared_ptr<Mesh> _sphere = std::make_shared<Mesh>(Primitives::Sphere());
  std::shared_ptr<Mesh> _cube = std::make_shared<Mesh>(Primitives::Cube());
  std::shared_ptr<Material> _grey = MakeMaterial({0.5f, 0.5f, 0.5f, 1});
  std::shared_ptr<Material> _blue = MakeMaterial(Color::Blue());

  // Makes a new object on each call, so two materials from here never share a batch, even with
  // equal colours.
  static std::shared_ptr<Material> MakeMaterial(Color c) {
    auto m = std::make_shared<Material>("lit");
    m->SetColor("_BaseColor", c);
    return m;
  }
};

TEST_F(RenderSystemTest, SharedMeshAndMaterialDrawAsOneBatchWithPerRendererValues) {
  AddRenderer({1, 0, 0}, _sphere, _grey);
  MeshRenderer& red = AddRenderer({2, 0, 0}, _sphere, _grey);
  AddRenderer({3, 0, 0}, _sphere, _blue);
  AddRenderer({4, 0, 0}, _cube, _grey);
  MaterialPropertyBlock block;
  // Reads the block, changes one value and writes it back. The override must change the instance
  // data without splitting the batch.
  red.GetPropertyBlock(block);
  block.SetColor("_BaseColor", Color::Red());
  red.SetPropertyBlock(block);

  _world.Frame(0.02f);

  // Four renderers make three pairs: two with sphere and grey, one with sphere and blue, one with
  // cube and grey.
  EXPECT_EQ(_world.Render().Device().Stats().drawCalls, 3);
  EXPECT_EQ(_world.Render().Device().Stats().instances, 4);
  ASSERT_EQ(_device->batches.size(), 3u);
  // Batches are drawn in the order they were created, which here follows the order the renderers
  // were added.
  const RecordingDevice::Batch& shared = _device->batches[0];
  EXPECT_EQ(shared.count, 2);
  EXPECT_EQ(ColourAt(shared, 1), (Color{0.5f, 0.5f, 0.5f, 1}));  // the material's value
  EXPECT_EQ(ColourAt(shared, 2), Color::Red());                  // the renderer's block
  EXPECT_EQ(ColourAt(_device->batches[1], 3), Color::Blue());
  EXPECT_EQ(_device->batches[2].mesh, _cube.get());
}

TEST_F(RenderSystemTest, TheLastFrameCountsItsDrawsInstancesAndVerticesInBothPasses) {
  AddRenderer({1, 0, 0}, _sphere, _grey);
  AddRenderer({2, 0, 0}, _sphere, _grey);
  AddRenderer({3, 0, 0}, _cube, _grey);
  _world.Frame(0.02f);
  // The spheres share a batch, hence two draws for three instances. No light exists yet, so there
  // is no shadow pass.
  const long long sceneVertices = 2LL * _sphere->VertexCount() + _cube->VertexCount();
  RenderFrameStats stats = _world.Render().LastFrameStats();
  EXPECT_EQ(stats.draws, 2);
  EXPECT_EQ(stats.instances, 3);
  EXPECT_EQ(stats.vertices, sceneVertices);
  EXPECT_EQ(_world.Status().Entries().at("render").value,
            "draws 2 instances 3 vertices " + std::to_string(sceneVertices));

  _world.CreateGameObject("Sun").AddComponent<Light>();  // the shadow pass draws them again
  _world.Frame(0.02f);
  stats = _world.Render().LastFrameStats();
  EXPECT_EQ(stats.draws, 4);
  EXPECT_EQ(stats.instances, 6);
  // Exactly double, because without a LodGroup the shadow pass draws the same full meshes.
  EXPECT_EQ(stats.vertices, 2 * sceneVertices);
}

TEST_F(RenderSystemTest, OnlyWhatTheCameraOrTheSunSeesIsFilled) {
  // The camera at (0, 0, -10) looks along +z; the sun straight down covers
  // the ground the camera sees, up to its caster height.
  _camera->transform().SetPositionAndRotation({0, 10, -10}, Quaternion::Euler(45, 0, 0));
  _world.CreateGameObject("Sun").AddComponent<Light>().transform().SetRotation(
      Quaternion::Euler(90, 0, 0));
  AddRenderer({0, 0, 5}, _sphere, _grey);    // in view
  AddRenderer({0, 0, -30}, _sphere, _grey);  // behind the camera, out of the sun's map
  AddRenderer({0, -60, 5}, _sphere, _grey);  // far below the ground: seen by neither
  AddRenderer({-7, 0, -1}, _sphere, _grey);  // beside the view, inside the shadow map
  _world.Frame(0.02f);
  ASSERT_EQ(_device->batches.size(), 1u);
  EXPECT_EQ(_device->batches[0].count, 1);
  ASSERT_EQ(_device->shadowCasters.size(), 1u);
  // The sphere in view casts as well, so its record is copied from the scene's, while the one
  // beside the view is filled for the shadow map alone.
  EXPECT_EQ(_device->shadowCasters[0].count, 2);
  // One instance in the scene and two in the shadow map.
  EXPECT_EQ(_world.Render().LastFrameStats().instances, 3);
}

TEST_F(RenderSystemTest, ALodGroupDrawsCoarserMeshesAsObjectsShrinkOnScreenAndShadowsTheCheapest) {
  auto capsule = std::make_shared<Mesh>(Primitives::Capsule());
  _world.CreateGameObject("Sun").AddComponent<Light>().transform().SetRotation(
      Quaternion::Euler(50, 0, 0));
  // A unit sphere's bounding sphere (radius 0.87) fills 0.15 of the screen's
  // height at 10 m, 0.037 at 40 m and 0.0075 at 200 m.
  for (float z : {0.0f, 30.0f, 190.0f}) {
    MeshRenderer& r = AddRenderer({0, 0, z}, _sphere, _grey);
    // Height 0.15 is above 0.1 and keeps the sphere, 0.037 lies between the thresholds and takes
    // the cube, and 0.0075 is below both and takes the capsule.
    r.gameObject().AddComponent<LodGroup>().SetCoarser({{_cube, 0.1f}, {capsule, 0.02f}});
  }
  _world.Frame(0.02f);
  std::vector<const Mesh*> drawn;
  // A null stands for any count but one, so a part with too many instances fails the comparison
  // below.
  for (const auto& b : _device->batches) drawn.push_back(b.count == 1 ? b.mesh : nullptr);
  EXPECT_EQ(drawn, (std::vector<const Mesh*>{_sphere.get(), _cube.get(), capsule.get()}));
  for (const auto& caster : _device->shadowCasters) EXPECT_EQ(caster.mesh, capsule.get());
  // Needed because the loop above passes without checking anything when the list is empty.
  EXPECT_FALSE(_device->shadowCasters.empty());
  EXPECT_EQ(_world.Render().BatchCount(), 1) << "the levels are parts of one batch";
}

TEST_F(RenderSystemTest, RenderersFollowTheirEnabledFlagMeshMaterialAndLife) {
  MeshRenderer& a = AddRenderer({1, 0, 0}, _sphere, _grey);
  MeshRenderer& b = AddRenderer({2, 0, 0}, _sphere, _grey);
  MeshRenderer& c = AddRenderer({3, 0, 0}, _sphere, _grey);
  // Runs a whole frame per call, since changes take effect when the next frame prepares its
  // batches.
  auto drawn = [&] {
    _world.Frame(0.02f);
    std::vector<int> counts;
    for (auto& batch : _device->batches) counts.push_back(batch.count);
    return counts;
  };
  EXPECT_EQ(drawn(), (std::vector<int>{3}));
  a.SetEnabled(false);
  EXPECT_EQ(drawn(), (std::vector<int>{2}));
  // b moves to a new blue batch, leaving c alone in the grey one: two batches of one.
  b.SetSharedMaterial(_blue);
  EXPECT_EQ(drawn(), (std::vector<int>{1, 1}));
  // The grey batch now has no members, as a is disabled and c has no mesh, so b's batch alone is
  // drawn.
  c.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);  // nothing to draw
  EXPECT_EQ(drawn(), (std::vector<int>{1}));
  _world.DestroyImmediate(b.gameObject());
  EXPECT_EQ(drawn(), (std::vector<int>{}));
  // Empty batches must be erased, not just skipped when drawing.
  EXPECT_EQ(_world.Render().BatchCount(), 0);
  // a kept its mesh and material while disabled, so enabling it is enough to form a batch again.
  a.SetEnabled(true);
  c.gameObject().SetActive(false);
  EXPECT_EQ(drawn(), (std::vector<int>{1}));
}

TEST_F(RenderSystemTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
  GameObject& other = _world.CreateGameObject("Other");
  Camera& untagged = other.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(_world), _camera);
  _camera->SetEnabled(false);
  // Main accepts the tagged camera alone, while RenderingCamera falls back to the first one
  // registered.
  EXPECT_EQ(Camera::Main(_world), nullptr);
  EXPECT_EQ(_world.Render().RenderingCamera(), &untagged);  // still something to draw with
  // Nothing is installed in this world, and asking it for a main camera must still give null.
  World bare;
  EXPECT_EQ(Camera::Main(bare), nullptr);
}

struct ScreenCase {
  Vector3 screenPoint;
};

class CameraRayTest : public RenderSystemTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRayTest, ScreenPointToRayAndBackAgree) {
  _world.Render().SetScreenSize(540, 960);
  _camera->transform().SetPositionAndRotation({3, 8, -6}, Quaternion::Euler(40, -20, 0));
  Ray ray = _camera->ScreenPointToRay(GetParam().screenPoint);
  EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
  // The distance of 25 is arbitrary: points along one ray share one screen position, so x and y
  // must come back unchanged.
  Vector3 back = _camera->WorldToScreenPoint(ray.GetPoint(25));
  EXPECT_NEAR(back.x, GetParam().screenPoint.x, 1e-2f);
  EXPECT_NEAR(back.y, GetParam().screenPoint.y, 1e-2f);
  // The ray starts on the near plane.
  Vector3 fromEye = ray.origin - _camera->transform().Position();
  // Measured along the forward axis, because towards the corners the near plane is farther from
  // the eye than the near distance.
  EXPECT_NEAR(Vector3::Dot(fromEye, _camera->transform().Forward()), _camera->NearClipPlane(),
              1e-4f);
}

// The centre, two opposite corners and one point off both axes of a 540 x 960 screen.
INSTANTIATE_TEST_SUITE_P(Points, CameraRayTest,
                         ::testing::Values(ScreenCase{{270, 480, 0}}, ScreenCase{{0, 0, 0}},
                                           ScreenCase{{540, 960, 0}}, ScreenCase{{100, 900, 0}}));

TEST_F(RenderSystemTest, CentreOfTheScreenLooksAlongTheCameraForward) {
  _camera->transform().SetRotation(Quaternion::Euler(30, 45, 0));
  // Half of 540 x 960, the size the render system starts with; this test never sets one.
  Ray ray = _camera->ScreenPointToRay({270, 480, 0});
  EXPECT_NEAR(Vector3::Distance(ray.direction, _camera->transform().Forward()), 0.0f, 1e-5f);
  // The top of the screen is half the field of view above the forward axis.
  Ray top = _camera->ScreenPointToRay({270, 960, 0});
  float angle = std::acos(Vector3::Dot(top.direction, ray.direction)) * Mathf::Rad2Deg;
  EXPECT_NEAR(angle, _camera->FieldOfView() / 2, 1e-3f);
  // The angle above has no sign, so this tells up from down.
  EXPECT_GT(Vector3::Dot(top.direction, _camera->transform().Up()), 0.0f);
}

TEST_F(RenderSystemTest, TheFirstEnabledLightShinesAlongItsForward) {
  _world.Frame(0.02f);
  EXPECT_EQ(_device->light.intensity, 0.0f) << "without a light only ambient remains";
  GameObject& sun = _world.CreateGameObject("Sun");
  // A quarter turn about x takes the forward axis from +z to straight down.
  sun.transform().SetRotation(Quaternion::Euler(90, 0, 0));
  Light& light = sun.AddComponent<Light>();
  light.SetColor(Color::Red());
  light.SetIntensity(0.5f);
  _world.Frame(0.02f);
  EXPECT_NEAR(Vector3::Distance(_device->light.direction, Vector3::Down()), 0.0f, 1e-5f);
  EXPECT_EQ(_device->light.color, Color::Red());
  EXPECT_EQ(_device->light.intensity, 0.5f);
}

TEST_F(RenderSystemTest, LinesInLocalSpaceFollowTheirTransform) {
  GameObject& go = _world.CreateGameObject("Line");
  go.transform().SetPosition({10, 0, 0});
  LineRenderer& world = go.AddComponent<LineRenderer>();
  world.SetPositions({{0, 0, 0}, {1, 0, 0}});
  GameObject& child = _world.CreateGameObject("Local", &go.transform());
  LineRenderer& local = child.AddComponent<LineRenderer>();
  local.SetUseWorldSpace(false);
  local.SetPositions({{0, 0, 0}, {0, 1, 0}});
  _world.Frame(0.02f);
  ASSERT_EQ(_device->lines.size(), 2u);
  // World-space points ignore the transform: the object stands at x = 10, yet the point stays at
  // (1, 0, 0).
  EXPECT_EQ(_device->lines[0][1], (Vector3{1, 0, 0}));
  // The child inherits its parent's position, so (0, 1, 0) becomes (10, 1, 0).
  EXPECT_EQ(_device->lines[1][1], (Vector3{10, 1, 0}));
}

TEST_F(RenderSystemTest, AMaterialThatCannotBeDrawnIsLoggedOnceAndOthersStillDraw) {
  auto& log = static_cast<MemoryLogSink&>(_world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  auto broken = std::make_shared<Material>("no_such_shader");
  broken->name = "materials/broken.json";
  AddRenderer({1, 0, 0}, _sphere, broken);
  AddRenderer({2, 0, 0}, _sphere, _grey);
  _world.Frame(0.02f);
  // The second frame shows that the failure is remembered: a retry would log a second line.
  _world.Frame(0.02f);
  // Counts what was drawn in the latest frame; the failed batch still exists in the system but
  // never reaches the device.
  EXPECT_EQ(_device->batches.size(), 1u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("materials/broken.json"), std::string::npos) << log.Lines()[0];
}

}  // namespace
}  // namespace lump
