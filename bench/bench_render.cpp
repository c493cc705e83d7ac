// The renderer's CPU cost per frame for a crowd: N renderers sharing one
// mesh and one material, each with its own colour in a property block.
// The headless device is used, so the figures are the scene walk, batching
// and instance-data fill alone, with no driver or GPU time in them.

#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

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

BENCHMARK(BM_RenderStillCrowd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderWalkingCrowdWithBlockWrites)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
