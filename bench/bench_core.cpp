// Look-ups game code makes per human, in a world of 10000 objects: finding
// an object by tag and a component on an object.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/world.h"

namespace lump {
namespace {

constexpr int kObjects = 10000;

class Walker : public Behaviour {
  LUMP_COMPONENT(Walker)
};
class Body : public Behaviour {
  LUMP_COMPONENT(Body)
};
class Victim : public Behaviour {
 public:
  static const char* TypeName() { return "Victim"; }
};
class Human final : public Victim {
  LUMP_COMPONENT(Human)
};

constexpr std::string_view kMainTag = "Main";
constexpr std::string_view kHumanTag = "VictimHuman";

// 10000 humans with three components each, and one object tagged "Main"
// created last, as a level's crowd fills the world before the look-ups.
struct Crowd {
  World world;
  GameObject* last = nullptr;
  Crowd() {
    for (int i = 0; i < kObjects; ++i) {
      GameObject& go = world.CreateGameObject("Human" + std::to_string(i));
      go.SetTag(std::string(kHumanTag));
      go.AddComponent<Walker>();
      go.AddComponent<Body>();
      go.AddComponent<Human>();
      last = &go;
    }
    world.CreateGameObject("Main").SetTag(std::string(kMainTag));
  }
};

void BM_FindWithTag(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) benchmark::DoNotOptimize(crowd.world.FindWithTag(kMainTag));
}
BENCHMARK(BM_FindWithTag);

void BM_FindGameObjectsWithTag(benchmark::State& state) {
  Crowd crowd;
  std::vector<GameObject*> found;
  for (auto _ : state) {
    found.clear();
    crowd.world.FindGameObjectsWithTag(kHumanTag, found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_FindGameObjectsWithTag)->Unit(benchmark::kMicrosecond);

// GetComponent on every one of the 10000 objects: the last component by its
// exact type, then by a base class.
template <class T>
void BM_GetComponentOnEveryObject(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state)
    for (int i = 0; i < crowd.world.GameObjectCount(); ++i)
      benchmark::DoNotOptimize(crowd.world.GameObjectAt(i).GetComponent<T>());
}
BENCHMARK(BM_GetComponentOnEveryObject<Human>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetComponentOnEveryObject<Victim>)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lump

BENCHMARK_MAIN();
