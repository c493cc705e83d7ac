/*
 * Drives the clip cache with loads that finish only when a test says so, which makes the states
 * between request and completion reachable without threads or files. The fixture hands the cache
 * two callbacks: one records each started load by path, the other notes the paths given back for
 * unloading. Tests ask for clips, finish chosen loads, run updates, and then compare the ranking,
 * the unloaded paths and the log lines.
 */
#include "audio/clip_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace lump {
namespace {

class ThingScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(ThingScriptableObject)
};

// A load the test finishes by hand.
class ManualLoad final : public ClipLoad {
 public:
  explicit ManualLoad(std::string path) : path(std::move(path)) {}
  bool IsDone() const override { return done; }
  std::shared_ptr<Asset> LoadedAsset() const override { return asset; }
  std::string Error() const override { return error; }
  void Finish(std::shared_ptr<Asset> loaded) {
    // The asset's path differs from the requested one, so a test can tell which of the two the
    // cache passes to unload.
    if (loaded) loaded->SetAssetPath(path + ".wav");
    error = loaded ? "" : "missing file";
    asset = std::move(loaded);
    done = true;
  }

 private:
  std::string path;
  std::shared_ptr<Asset> asset;
  std::string error;
  bool done = false;
};

// The cache over loads that the test finishes by hand.
class ClipCacheTest : public ::testing::Test {
 protected:
  void Open(int capacity, const std::string& root = "") {
    // The log owns the sink and outlives each cache, so it is added once even when a test opens
    // several caches.
    if (!sink) sink = &static_cast<MemoryLogSink&>(log.AddSink(std::make_unique<MemoryLogSink>()));
    cache = std::make_unique<SoundManager::ClipManager>(
        root, capacity,
        [this](const std::string& path) {
          auto load = std::make_shared<ManualLoad>(path);
          // Keyed by the full path, root included; asking for the same path in a later cache
          // replaces the entry, so Finish reaches the newest load.
          loads[path] = load;
          return load;
        },
        [this](const std::string& path) { unloaded.push_back(path); }, log);
  }
  void Finish(const std::string& path, std::shared_ptr<Asset> asset) {
    // at() throws for a path that was never requested, so a mistyped step can't pass unnoticed.
    loads.at(path)->Finish(std::move(asset));
  }
  static std::shared_ptr<AudioClip> Sound(float seconds) {
    return std::make_shared<AudioClip>(1, 100, std::vector<int16_t>(size_t(seconds * 100)));
  }
  std::string Ranked() const {
    std::string out;
    for (const auto& name : cache->RankedNames()) out += (out.empty() ? "" : " ") + name;
    return out;
  }
  const std::vector<std::string>& Lines() { return sink->Lines(); }

  Log log;
  MemoryLogSink* sink = nullptr;
  std::map<std::string, std::shared_ptr<ManualLoad>> loads;
  std::vector<std::string> unloaded;  // asset paths given back to the store
  std::unique_ptr<SoundManager::ClipManager> cache;
};

// Each step is "load N", "done N" (its load finished with a clip), "refer N",
// "release N", "update", "unused" (UnloadUnused) or "try N" (TryUnload); the
// ranking from the most recently asked for is checked after the steps.
TEST_F(ClipCacheTest, LoadsReferencesAndEvictionOrder) {
  const struct {
    const char* what;
    int capacity;
    const char* steps;
    const char* ranked;
  } cases[] = {
      {"new names go to the front", 8, "load a, load b, load c", "c b a"},
      {"asking again moves to the front", 8, "load a, load b, load c, load a", "a c b"},
      {"over capacity the least recent go", 2,
       "load a, load b, load c, done a, done b, done c, update", "c b"},
      {"asking again saves a clip from eviction", 2,
       "load a, load b, load c, load a, done a, done b, done c, update", "a c"},
      {"a loading clip stays, the next in line goes", 1, "load a, load b, done b, update", "a"},
      {"a referenced clip stays", 1, "load a, load b, done a, done b, refer a, update", "a"},
      {"all referenced: above capacity", 1,
       "load a, load b, done a, done b, refer a, refer b, update", "b a"},
      {"released again: evicted", 1,
       "load a, load b, done a, done b, refer a, refer b, update, release a, update", "b"},
      {"unused below capacity", 8, "load a, load b, done a, done b, refer b, update, unused", "b"},
      {"unused spares loading clips", 8, "load a, load b, done b, update, unused", "a"},
      {"try unload with one reference", 8, "load a, done a, update, refer a, try a", ""},
      {"try unload of another name", 8, "load a, done a, try b", "a"},
      {"try unload of a loading clip", 8, "load a, try a", "a"},
  };
  for (const auto& c : cases) {
    Open(c.capacity);
    std::istringstream steps(c.steps);
    std::string step;
    while (std::getline(steps, step, ',')) {
      std::istringstream words(step);
      std::string verb, name;
      // Extraction skips the blank left after each comma; "update" and "unused" leave the name
      // empty.
      words >> verb >> name;
      if (verb == "load") cache->Load(name, false);
      if (verb == "done") Finish(name, Sound(1));
      if (verb == "refer") cache->Load(name, false)->Refer();
      // Going through Load also moves the clip to the front, as "refer" does. In the "released
      // again" case the ranking turns from b a to a b, yet a is evicted: b comes first from the
      // back but is still referenced.
      if (verb == "release") cache->Load(name, false)->Release();
      if (verb == "update") cache->ManualUpdate(0.016f);
      if (verb == "unused") cache->UnloadUnused();
      if (verb == "try") cache->TryUnload(name);
    }
    EXPECT_EQ(Ranked(), c.ranked) << c.what;
    // The map and the list have to lose and gain records together.
    EXPECT_EQ(cache->Count(), static_cast<int>(cache->RankedNames().size())) << c.what;
  }
}

TEST_F(ClipCacheTest, ThirtyThreePreloadsKeepAllUntilTheFirstFinishes) {
  Open(32);
  for (int i = 0; i < 33; ++i) cache->Load("clip" + std::to_string(i), false);
  cache->ManualUpdate(0);
  // One over capacity, but all 33 are still loading and none may go.
  EXPECT_EQ(cache->Count(), 33);
  // clip0 was asked for first, so it is last in the ranking and the first to be tried once it has
  // loaded.
  Finish("clip0", Sound(1));
  cache->ManualUpdate(0);
  EXPECT_EQ(cache->Count(), 32);
  EXPECT_FALSE(cache->IsLoading("clip0"));
  EXPECT_EQ(cache->RankedNames().back(), "clip1");
  EXPECT_EQ(unloaded, std::vector<std::string>{"clip0.wav"});
}

TEST_F(ClipCacheTest, RootPathPrefixesEveryLoad) {
  Open(8, "sounds");
  cache->Load("Pop", false);
  // Replaces the cache but keeps the recorded loads, so both paths can be checked together below.
  Open(8, "");
  cache->Load("Pop", false);
  EXPECT_EQ(loads.count("sounds/Pop"), 1u);
  EXPECT_EQ(loads.count("Pop"), 1u);
}

TEST_F(ClipCacheTest, FailuresAreLoggedOnceAndKept) {
  Open(8);
  auto missing = cache->Load("Gone", false);
  auto other = cache->Load("Picture", false);
  cache->ManualUpdate(0);
  EXPECT_TRUE(Lines().empty());  // not finished yet: nothing to say
  Finish("Gone", nullptr);
  // An asset that loads well but is no AudioClip takes the second failure path.
  Finish("Picture", std::make_shared<ThingScriptableObject>());
  cache->ManualUpdate(0);
  cache->ManualUpdate(0);
  // A failed record stays cached under its name, so asking again returns it and starts no new
  // request.
  EXPECT_EQ(cache->Load("Gone", false), missing);  // not loaded again
  cache->ManualUpdate(0);
  ASSERT_EQ(Lines().size(), 2u);
  // Updates run from the front of the ranking, and Picture was asked for last, so its failure is
  // logged before Gone's.
  EXPECT_EQ(Lines()[0],
            "error: [SoundManager.Clip] the asset is not AudioClip type=ThingScriptableObject");
  EXPECT_EQ(Lines()[1], "error: [SoundManager.Clip] can't load asset name=Gone (missing file)");
  EXPECT_FALSE(missing->Loading());
  EXPECT_EQ(*other->Exception, "the asset is not AudioClip type=ThingScriptableObject");
}

}  // namespace
}  // namespace lump
