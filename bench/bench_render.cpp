// The renderer's CPU cost per frame for a crowd: N renderers sharing one
// mesh and one material, each with its own colour in a property block.
// The headless device is used, so the figures are the scene walk, batching
// and instance-data fill alone, with no driver or GPU time in them.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "gpu_animation/gpu_animation_controller.h"
#include "gpu_animation/gpu_animation_types.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/resource_store.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_render_device.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/light.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"

namespace lump {
namespace {

const int kBaseColor = ShaderProperty::Id("_BaseColor");

class Crowd {
 public:
  explicit Crowd(int count) {
    _render = &_world.Install(std::make_unique<RenderSystem>(
        _world, std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders")));
    GameObject& eye = _world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    _world.CreateGameObject("Sun").AddComponent<Light>();
    auto mesh = std::make_shared<Mesh>(Primitives::Capsule());
    auto material = std::make_shared<Material>("lit");
    MaterialPropertyBlock block;
    for (int i = 0; i < count; ++i) {
      GameObject& go = _world.CreateGameObject("Human");
      go.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
      go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
      auto& r = go.AddComponent<MeshRenderer>();
      r.SetSharedMaterial(material);
      block.SetColor(kBaseColor, {i % 7 / 7.0f, 0.5f, 0.5f, 1});
      r.SetPropertyBlock(block);
      _renderers.push_back(&r);
    }
    _render->Render();  // batches are built once, as in a running game
  }

  RenderSystem& Render() { return *_render; }
  const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }

 private:
  World _world;
  RenderSystem* _render;
  std::vector<MeshRenderer*> _renderers;
};

// Nothing moves and no colour changes: the floor of the per-frame cost.
void BM_RenderStillCrowd(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.Render().Render();
  state.counters["drawCalls"] = crowd.Render().Device().Stats().drawCalls;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the game does every step: each human walks (its matrix is rebuilt)
// and rewrites its colour through the read-modify-write of its block.
void BM_RenderWalkingCrowdWithBlockWrites(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  MaterialPropertyBlock block;
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (MeshRenderer* r : crowd.Renderers()) {
      Transform& tr = r->transform();
      tr.SetPosition(tr.Position() + Vector3{0, 0, 0.01f});
      r->GetPropertyBlock(block);
      block.SetColor(kBaseColor, {t - static_cast<int>(t), 0.5f, 0.5f, 1});
      r->SetPropertyBlock(block);
    }
    crowd.Render().Render();
  }
  state.counters["drawCalls"] = crowd.Render().Device().Stats().drawCalls;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Where the camera looks from: high above the crowd's corner seeing all of
// it, or as the game's camera follows the lump, down onto the crowd's middle
// with most of it out of view or small on screen.
enum class CrowdView { Whole, Game };

// The animated crowd as the game runs it: every human's controller writes
// its ten playback values through its property block each fixed step, each
// human walks, and the crowd is drawn from the baked human's mesh and
// material, with the human's coarser levels when asked. One frame = one
// fixed step + one render.
class AnimatedCrowd {
 public:
  AnimatedCrowd(int count, std::unique_ptr<RenderDevice> device, CrowdView view = CrowdView::Whole,
                bool levelsOfDetail = false) {
    RegisterRenderTypes(_registry);
    RegisterGPUAnimationTypes(_registry);
    auto& store = _world.Install(
        std::make_unique<ResourceStore>(_world, LUMP_SOURCE_DIR "/assets", _registry));
    _render = &_world.Install(std::make_unique<RenderSystem>(_world, std::move(device)));
    _render->SetScreenSize(540, 960);
    GameObject& eye = _world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    if (view == CrowdView::Whole) {
      eye.transform().SetPosition({50, 60, -40});
      eye.transform().LookAt(Vector3{50, 0, 50});
    } else {  // the game's rig: 58 degrees down, 55 degrees wide, 28 m from the lump
      eye.GetComponent<Camera>()->SetFieldOfView(55);
      eye.transform().SetPositionAndRotation({50, 23.7f, 35.2f}, Quaternion::Euler(58, 0, 0));
    }
    _world.CreateGameObject("Sun").AddComponent<Light>().transform().SetRotation(
        Quaternion::Euler(50, -30, 0));
    auto mesh = store.Load<Mesh>("baked/Human/Human.mesh");
    auto material = store.Load<Material>("baked/Human/HumanMaterial");
    auto data = store.Load<GPUAnimationDataScriptableObject>("baked/Human/Human");
    std::vector<MeshLod> coarser;
    if (levelsOfDetail)
      coarser = {{store.Load<Mesh>("baked/Human/HumanLod1.mesh"), 0.1f},
                 {store.Load<Mesh>("baked/Human/HumanLod2.mesh"), 0.04f}};
    for (int i = 0; i < count; ++i) {
      GameObject& go = _world.CreateGameObject("Human");
      go.SetActive(false);
      go.transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
      go.AddComponent<MeshFilter>().SetSharedMesh(mesh);
      auto& r = go.AddComponent<MeshRenderer>();
      r.SetSharedMaterial(material);
      if (levelsOfDetail) go.AddComponent<LodGroup>().SetCoarser(coarser);
      auto& c = go.AddComponent<GPUAnimationController>();
      c.SetRenderer(&r);
      c.SetAnimationData(data);
      go.SetActive(true);
      c.PlayAnimation(1);
      c.SetAnimationOffset(static_cast<float>(i % 17) / 17);
      c.SetColor({i % 7 / 7.0f, 0.5f, 0.5f, 1});
      _walkers.push_back(&go.transform());
    }
    _world.Frame(_world.Time().FixedDeltaTime());
  }

  void Frame() {
    for (Transform* t : _walkers) t->SetPosition(t->Position() + Vector3{0, 0, 0.01f});
    _world.Frame(_world.Time().FixedDeltaTime());
  }
  RenderSystem& Render() { return *_render; }

 private:
  ComponentRegistry _registry;
  World _world;
  RenderSystem* _render;
  std::vector<Transform*> _walkers;
};

void ReportFrame(benchmark::State& state, AnimatedCrowd& crowd) {
  const RenderFrameStats& frame = crowd.Render().LastFrameStats();
  state.counters["draws"] = frame.draws;
  state.counters["instances"] = frame.instances;
  state.counters["vertices"] = static_cast<double>(frame.vertices);
  state.counters["nsPerHuman"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// CPU cost: controllers, walking and the render system's fill, headless;
// the whole crowd in view, full detail.
void BM_AnimatedCrowdCpu(benchmark::State& state) {
  AnimatedCrowd crowd(static_cast<int>(state.range(0)),
                      std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders"));
  for (auto _ : state) crowd.Frame();
  ReportFrame(state, crowd);
}

// The same crowd seen as the game sees it: culled against the camera and the
// sun, the far humans drawn with the coarser levels, shadows with the coarsest.
void BM_AnimatedCrowdCulledLodCpu(benchmark::State& state) {
  AnimatedCrowd crowd(static_cast<int>(state.range(0)),
                      std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders"),
                      CrowdView::Game, true);
  for (auto _ : state) crowd.Frame();
  ReportFrame(state, crowd);
}

// The same on a real ES 3.0 context (the software renderer when there is no
// GPU), waiting for the frame to finish: what a frame costs the GPU too.
void BM_AnimatedCrowdGl(benchmark::State& state) {
  gl::GlWindow window(gl::WindowOptions{540, 960, "bench", true, false});
  AnimatedCrowd crowd(static_cast<int>(state.range(0)),
                      std::make_unique<gl::GlRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders"));
  for (auto _ : state) {
    crowd.Frame();
    glFinish();
  }
  state.counters["drawCalls"] = crowd.Render().Device().Stats().drawCalls;
}

void BM_AnimatedCrowdCulledLodGl(benchmark::State& state) {
  gl::GlWindow window(gl::WindowOptions{540, 960, "bench", true, false});
  AnimatedCrowd crowd(static_cast<int>(state.range(0)),
                      std::make_unique<gl::GlRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders"),
                      CrowdView::Game, true);
  for (auto _ : state) {
    crowd.Frame();
    glFinish();
  }
  ReportFrame(state, crowd);
}

BENCHMARK(BM_AnimatedCrowdCpu)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatedCrowdCulledLodCpu)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatedCrowdGl)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_AnimatedCrowdCulledLodGl)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

BENCHMARK(BM_RenderStillCrowd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderWalkingCrowdWithBlockWrites)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
