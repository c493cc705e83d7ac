/*
 * Runs the resource store against files written to a test folder, with small components and data
 * types registered for them. The store tests load JSON and compare the built objects or the error
 * text, counting world objects around failures to show that nothing stays behind. The async tests
 * add a two-step ".blob" kind whose decoder waits at a gate, so a test decides when decoding may
 * go on. Both fixtures register their types before OpenStore and write their files after it.
 */
#include "platform/assets/resource_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/assets/assets_test_support.h"

namespace lump {
namespace {

enum class Mood { Calm, Scared };
// The numbers must match the enumerators: "Scared" in a file becomes 1, and the error for an
// unknown value lists these names.
inline const EnumInfo::Name kMoodNames[] = {{"Calm", 0}, {"Scared", 1}};
}  // namespace
// A specialization has to stand in the template's own namespace, not in the unnamed one inside it,
// so that one closes before this and reopens after.
template <>
struct EnumNames<Mood> {
  static constexpr auto& names = kMoodNames;
};
namespace {

struct Weight {
  std::string name;
  int32_t value = 0;
  void Reflect(FieldVisitor& v) {
    v("name", name);
    v("value", value);
  }
};

// The file's keys are the strings given to the visitor, so "_weights" fills weights. The spawn can
// only be a {"prefab"}, as a data asset has no objects of its own for a {"ref"} to find.
class VictimDataScriptableObject : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(VictimDataScriptableObject)
 public:
  std::vector<Weight> weights;
  Ref<GameObject> spawn;
  void Reflect(FieldVisitor& v) override {
    v("_weights", weights);
    v("_spawn", spawn);
  }
};

// Covers a number, an enum, a color, references inside the file and a shared data asset. The
// awakened count is not reflected, so no file can set it and it shows only the Awake calls of this
// instance.
class Walker : public Behaviour {
  LUMP_COMPONENT(Walker)
 public:
  float speed = 1;
  Mood mood = Mood::Calm;
  Color skin = Color::White();
  Ref<Transform> mesh;
  Ref<Walker> self;
  std::shared_ptr<VictimDataScriptableObject> data;
  int awakened = 0;
  void Reflect(FieldVisitor& v) override {
    v("_speed", speed);
    v("_mood", mood);
    v("_skin", skin);
    v("_mesh", mesh);
    v("_self", self);
    v("_data", data);
  }
  void Awake() override { ++awakened; }
};

// The references reach out in two ways: one names an object under another root of the scene, the
// other a prefab. From the prefab's root the resolver picks the Walker, since the field cannot
// hold the object itself.
class Main : public Behaviour {
  LUMP_COMPONENT(Main)
 public:
  Ref<Transform> levelRoot;
  Ref<Walker> walkerTemplate;
  void Reflect(FieldVisitor& v) override {
    v("_levelRoot", levelRoot);
    v("_walkerTemplate", walkerTemplate);
  }
};

// Cannot work without its post and its data.
class Guard : public Behaviour {
  LUMP_COMPONENT(Guard)
 public:
  Ref<Transform> post;
  std::shared_ptr<VictimDataScriptableObject> data;
  void Reflect(FieldVisitor& v) override {
    // Required turns a missing key and an explicit null into two separate errors, where Walker's
    // plain fields may be left out.
    v.Required("_post", post);
    v.Required("_data", data);
  }
};

class AssetsTest : public testing::AssetFolderTest {
 protected:
  void SetUp() override {
    registry.RegisterComponent<Walker>();
    registry.RegisterComponent<Main>();
    registry.RegisterComponent<Guard>();
    registry.RegisterScriptableObject<VictimDataScriptableObject>();
    OpenStore();
    Write("prefabs/Mesh.json", R"({"name": "Mesh", "position": [0, 1, 0]})");
    Write("data/Victims.json",
          R"({"type": "VictimDataScriptableObject", "_weights": [{"name": "adult", "value": 3}],
              "_spawn": {"prefab": "prefabs/Mesh.json"}})");
    Write("prefabs/Human.json", R"({
      "name": "Human", "tag": "VictimHuman", "position": [1, 0, 2], "rotation": [0, 90, 0],
      "components": [{"type": "Walker", "_speed": 2.5, "_mood": "Scared", "_skin": "#FF000080",
                      "_mesh": {"ref": "Body"}, "_self": {"ref": "#Walker"},
                      "_data": {"asset": "data/Victims.json"}}],
      "children": [{"prefab": "prefabs/Mesh.json", "name": "Body"}]})");
  }
};

TEST_F(AssetsTest, LoadsATemplateWithReferencesNestedPrefabsAndDataAssets) {
  GameObject& human = store->LoadTemplate("prefabs/Human");
  EXPECT_TRUE(human.IsTemplate());
  auto* w = human.GetComponent<Walker>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->awakened, 0);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->mood, Mood::Scared);
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, out of 255.
  EXPECT_NEAR(w->skin.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(w->self.Get(), w);
  ASSERT_TRUE(w->data);
  EXPECT_EQ(w->data->weights.at(0).value, 3);
  // Loading Human has already loaded Mesh.json through the data asset, under the same cache key,
  // so both ways lead to one template.
  EXPECT_EQ(w->data->spawn.Get(), &store->LoadTemplate("prefabs/Mesh.json"));
  EXPECT_EQ(&store->LoadTemplate("prefabs/Human.json"), &human) << "cached";

  GameObject& copy = world.Instantiate(human);
  auto* cw = copy.GetComponent<Walker>();
  EXPECT_EQ(cw->awakened, 1);
  // A reference inside the tree must follow the copy: it points at the copy's own Walker, not the
  // template's. The data asset below lies outside the tree and stays shared.
  EXPECT_EQ(cw->self.Get(), cw);
  EXPECT_EQ(cw->mesh.Get(), &copy.transform().GetChild(0));
  EXPECT_EQ(cw->data, w->data) << "data assets are shared";
  // The child sits at (0, 1, 0) under a parent at (1, 0, 2) turned about the y axis. That turn
  // leaves an offset along y as it is, so the world x and y are both 1.
  EXPECT_NEAR(cw->mesh->Position().x, 1, 1e-5);
  EXPECT_NEAR(cw->mesh->Position().y, 1, 1e-5);
  EXPECT_EQ(copy.Tag(), "VictimHuman");
}

TEST_F(AssetsTest, BrokenInputNamesFileObjectAndField) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  // Each case holds one mistake and the part of the message that must name it. A mistake in a
  // child shows the path "A/B", and one in an included prefab shows both files, the including one
  // first.
  const Case cases[] = {
      {"bad/Syntax.json", R"({"name": "A",)", "bad/Syntax.json: not valid JSON"},
      {"bad/Type.json", R"({"name": "A", "components": [{"type": "Flyer"}]})",
       "bad/Type.json: A: unknown component type 'Flyer'"},
      {"bad/Field.json", R"({"name": "A", "components": [{"type": "Walker", "_sped": 1}]})",
       "bad/Field.json: A: Walker field '_sped': unknown field"},
      {"bad/Value.json",
       R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Walker", "_speed": "fast"}]}]})",
       "bad/Value.json: A/B: Walker field '_speed': expected a number, got a string"},
      {"bad/Enum.json", R"({"name": "A", "components": [{"type": "Walker", "_mood": "Angry"}]})",
       "bad/Enum.json: A: Walker field '_mood': unknown value \"Angry\" (one of: Calm, Scared)"},
      {"bad/Ref.json",
       R"({"name": "A", "components": [{"type": "Walker", "_mesh": {"ref": "Nope"}}]})",
       "bad/Ref.json: A: Walker field '_mesh': reference \"Nope\": no object at that path"},
      {"bad/RefType.json",
       R"({"name": "A", "components": [{"type": "Walker", "_self": {"ref": "#Transform"}}]})",
       "bad/RefType.json: A: Walker field '_self': reference \"#Transform\": no Transform there"},
      {"bad/Asset.json",
       R"({"name": "A", "components": [{"type": "Walker", "_data": {"asset": "data/None.json"}}]})",
       "bad/Asset.json: A: Walker field '_data': data/None.json: missing file"},
      {"bad/Nested.json", R"({"name": "A", "children": [{"prefab": "bad/Type.json"}]})",
       "bad/Nested.json: A: in prefab: bad/Type.json: A: unknown component type 'Flyer'"},
      {"bad/Key.json", R"({"name": "A", "colour": 1})", "bad/Key.json: A: unknown key 'colour'"},
      {"bad/Enabled.json", R"({"name": "A", "components": [{"type": "Walker", "enabled": 0}]})",
       "bad/Enabled.json: A: Walker field 'enabled': expected a boolean, got an integer"},
      {"bad/Cycle.json", R"({"name": "A", "children": [{"prefab": "bad/Cycle.json"}]})",
       "prefab includes itself"},
  };
  for (const Case& c : cases) Write(c.file, c.text);
  const int objectsBefore = world.GameObjectCount();
  for (const Case& c : cases)
    EXPECT_NE(TemplateLoadError(c.file).find(c.message), std::string::npos)
        << TemplateLoadError(c.file);
  EXPECT_NE(TemplateLoadError("missing/File.json").find("missing/File.json: missing file"),
            std::string::npos);
  EXPECT_NE(TemplateLoadError("../outside.json").find("not a path inside the assets folder"),
            std::string::npos);
  EXPECT_EQ(world.GameObjectCount(), objectsBefore)
      << "a failed load must leave no half-built objects";
}

// Files a tester would feed the loader: each is one clear error, never a
// crash, a hang or a garbled message.
TEST_F(AssetsTest, HostileFilesAreClearErrors) {
  // Each round opens two levels, an array and an object, so the limit of 128 is passed early on.
  // The text is never closed, which does not matter because the depth scan runs before the parser.
  std::string deepChildren = R"({"name": "A")";
  for (int i = 0; i < 100000; ++i) deepChildren += R"(, "children": [{"name": "A")";
  std::string chain;
  // With a limit of 32 this writes P0 to P32, each including the next, and P33 ends the chain.
  // When P32 is asked for, P0 to P31 are still loading, which makes 32 entries, so it is refused
  // and P33 is never reached.
  for (std::size_t i = 0; i <= ResourceStore::kMaxPrefabNesting; ++i)
    Write("chain/P" + std::to_string(i) + ".json",
          R"({"name": "P", "children": [{"prefab": "chain/P)" + std::to_string(i + 1) + R"("}]})");
  Write("chain/P" + std::to_string(ResourceStore::kMaxPrefabNesting + 1) + ".json",
        R"({"name": "End"})");
  std::filesystem::create_directories(folder.Path() / "hostile/Folder.json");
  // Opening a FIFO for reading normally blocks until a writer comes, and this one has none: a
  // loader that simply opened it would hang.
  ASSERT_EQ(::mkfifo(folder.File("hostile/Fifo.json").c_str(), 0644), 0);
  // Text with zero bytes in it needs its length given, as a plain C string ends at the first zero:
  // the binary case is 16 bytes long. The entries with empty text name things already made above.
  const struct {
    const char* file;
    std::string text;  // written unless empty
    const char* message;
  } cases[] = {
      {"hostile/DeepChildren.json", deepChildren,
       "hostile/DeepChildren.json: nested deeper than 128 levels"},
      {"hostile/DeepValue.json",
       R"({"name": "A", "components": [{"type": "Walker", "_speed": )" + std::string(100000, '[') +
           "}]}",
       "hostile/DeepValue.json: nested deeper than 128 levels"},
      {"hostile/Binary.json", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "hostile/Binary.json: binary data, not JSON text (byte 0)"},
      {"hostile/Garbage.json", "{\"name\": \x01\x02\x7f}",
       "hostile/Garbage.json: not valid JSON: [json.exception.parse_error.101] parse error at line "
       "1, column 10"},
      {"hostile/Folder.json", "", "hostile/Folder.json: a folder, not a file (looked in "},
      {"hostile/Fifo.json", "", "hostile/Fifo.json: a FIFO, not a file (looked in "},
      {"hostile/RefNumber.json",
       R"({"name": "A", "components": [{"type": "Walker", "_mesh": {"ref": 5}}]})",
       "Walker field '_mesh': \"ref\" must be a path string, got an integer"},
      {"hostile/AssetNumber.json",
       R"({"name": "A", "components": [{"type": "Walker", "_data": {"asset": [1]}}]})",
       "Walker field '_data': \"asset\" must be a path string, got an array"},
      {"chain/P0.json", "", "prefabs include each other more than 32 deep"},
  };
  for (const auto& c : cases)
    if (!c.text.empty()) Write(c.file, c.text);
  const int objectsBefore = world.GameObjectCount();
  for (const auto& c : cases) {
    const std::string error = TemplateLoadError(c.file);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Control bytes from a file must not reach the message raw. The length of 4 keeps the leading
    // zero byte in the set searched for.
    EXPECT_EQ(error.find_first_of(std::string("\0\x01\x02\x7f", 4)), std::string::npos) << error;
  }
  // The length of 16 takes in the whole name, zero byte included. The message spells that byte as
  // the four characters \x00.
  const std::string nul = TemplateLoadError(std::string("prefabs/A\0B.json", 16));
  EXPECT_EQ(nul, "prefabs/A\\x00B.json: not a path inside the assets folder");
  EXPECT_EQ(world.GameObjectCount(), objectsBefore);
}

TEST_F(AssetsTest, SceneKeysBesideTheObjectsAreErrors) {
  Write("scenes/Extra.json", R"({"objects": [], "lights": []})");
  try {
    store->LoadScene("scenes/Extra");
    ADD_FAILURE() << "loaded";
  } catch (const AssetError& e) {
    // The scene was asked for without its extension, but the message carries the resolved name.
    EXPECT_STREQ(e.what(), "scenes/Extra.json: unknown scene key 'lights'");
  }
}

TEST_F(AssetsTest, ARequiredReferenceLeftOutOrNullFailsNamingFileObjectAndField) {
  // Each string is one good field. A case takes one of them and leaves the other field out or sets
  // it to null, so only a single field can be to blame.
  const std::string data = R"("_data": {"asset": "data/Victims.json"})";
  const std::string post = R"("_post": {"ref": "#Transform"})";
  struct Case {
    std::string file, guard, message;
  };
  const Case cases[] = {
      {"req/NoPost.json", data,
       "req/NoPost.json: A/B: Guard field '_post': required, but left out"},
      {"req/NullPost.json", data + R"(, "_post": null)",
       "req/NullPost.json: A/B: Guard field '_post': required, but null"},
      {"req/NoData.json", post,
       "req/NoData.json: A/B: Guard field '_data': required, but left out"},
      {"req/NullData.json", post + R"(, "_data": null)",
       "req/NullData.json: A/B: Guard field '_data': required, but null"},
  };
  const auto prefab = [](const std::string& guard) {
    return R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Guard", )" + guard +
           "}]}]}";
  };
  // This also builds Mesh.json as a template, which stays in the world. It has to happen before
  // the count, or it would look like a leftover of a failed load.
  store->LoadAsset("data/Victims.json");  // with the template it names
  const int objectsBefore = world.GameObjectCount();
  for (const Case& c : cases) {
    Write(c.file, prefab(c.guard));
    EXPECT_EQ(TemplateLoadError(c.file), c.message);
  }
  EXPECT_EQ(world.GameObjectCount(), objectsBefore);

  Write("scenes/Gate.json",
        R"({"objects": [{"name": "Gate", "components": [{"type": "Guard", )" + data + "}]}]}");
  EXPECT_EQ(ErrorOfSceneLoad("scenes/Gate"),
            "scenes/Gate.json: Gate: Guard field '_post': required, but left out");

  Write("req/Set.json", prefab(data + ", " + post));
  GameObject& copy = world.Instantiate(store->LoadTemplate("req/Set.json"));
  const Guard* guard = copy.transform().Find("B")->gameObject().GetComponent<Guard>();
  // With nothing before the "#", a reference starts at the root of the file, not at the object
  // holding it: the Guard is on B, yet its post is A's Transform, here that of the copy.
  EXPECT_EQ(guard->post.Get(), &copy.transform());
  EXPECT_NE(guard->data, nullptr);
}

TEST_F(AssetsTest, ABehaviourAuthoredDisabledStaysDisabledInCopies) {
  Write("prefabs/Idle.json",
        R"({"name": "Idle", "components": [{"type": "Walker", "enabled": false}]})");
  GameObject& copy = world.Instantiate(store->LoadTemplate("prefabs/Idle"));
  EXPECT_FALSE(copy.GetComponent<Walker>()->Enabled());
}

TEST_F(AssetsTest, SceneObjectsAreLiveAndReferenceAcrossRoots) {
  // Main refers to Level, which comes later in the file; that works because every object exists
  // before any field is read. In a scene the path begins with the name of a root, as in
  // "Level/Root".
  Write("scenes/Game.json", R"({"objects": [
      {"name": "Main", "tag": "Main", "components": [{"type": "Main", "_levelRoot": {"ref": "Level/Root"},
                                                    "_walkerTemplate": {"prefab": "prefabs/Human"}}]},
      {"name": "Level", "children": [{"name": "Root"}]}]})");
  std::vector<GameObject*> roots = store->LoadScene("scenes/Game");
  ASSERT_EQ(roots.size(), 2u);
  auto* main = world.FindWithTag("Main")->GetComponent<Main>();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->levelRoot.Get(), roots[1]->transform().Find("Root"));
  EXPECT_TRUE(main->walkerTemplate->gameObject().IsTemplate());
}

TEST_F(AssetsTest, AsyncLoadCompletesAtALaterFrameStart) {
  auto load = store->LoadAssetAsync("data/Victims");
  // A missing file does not throw here: the name resolves to "data/Missing.json", the read fails
  // later, and the message lands in the error of the load.
  auto missing = store->LoadAssetAsync("data/Missing");
  EXPECT_FALSE(load->IsDone());
  ASSERT_TRUE(FramesUntil([&] { return load->IsDone() && missing->IsDone(); }));
  EXPECT_TRUE(load->IsDone());
  EXPECT_NE(std::dynamic_pointer_cast<VictimDataScriptableObject>(load->asset), nullptr);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_NE(missing->error.find("missing file"), std::string::npos);
}

TEST_F(AssetsTest, UnloadForgetsTheTemplate) {
  // A Ref empties when its object is destroyed, so it shows that Unload destroyed the template and
  // did not merely drop the cache entry.
  Ref<GameObject> first(store->LoadTemplate("prefabs/Mesh"));
  store->Unload("prefabs/Mesh");
  EXPECT_FALSE(first);
  EXPECT_TRUE(store->LoadTemplate("prefabs/Mesh").IsTemplate());
}

// A kind that decodes in two steps, with a gate the test opens to let the
// decoding go on: it notes on which thread each step ran.
struct BlobAsset : Asset {
  std::string text;
};
// The registered lambdas capture this object, so it must stay in place for as long as they can
// run. The mutex guards the gate, which starts open; the thread ids are for reading after a load
// is done.
struct TwoStepKind {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = true;
  std::thread::id decodedOn, finishedOn;
  void Register(ComponentRegistry& registry) {
    registry.RegisterDecoder(".blob", {[this](const std::string& bytes, const std::string& path) {
                                         std::unique_lock<std::mutex> lock(mutex);
                                         // The condition is tested before waiting, so a gate that
                                         // is already open lets the decoder straight through
                                         // without a new notification.
                                         opened.wait(lock, [&] { return open; });
                                         decodedOn = std::this_thread::get_id();
                                         if (bytes == "bad") throw AssetError(path + ": bad blob");
                                         return std::make_shared<std::string>(bytes + " decoded");
                                       },
                                       [this](std::shared_ptr<void> decoded, const std::string&,
                                              ResourceStore&) -> std::shared_ptr<Asset> {
                                         finishedOn = std::this_thread::get_id();
                                         auto blob = std::make_shared<BlobAsset>();
                                         // The decoded value crosses between the steps as a
                                         // shared_ptr<void>, so this cast must name the very type
                                         // the decoder made.
                                         blob->text =
                                             *std::static_pointer_cast<std::string>(decoded);
                                         return blob;
                                       }});
  }
  void Gate(bool isOpen) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      open = isOpen;
    }
    opened.notify_all();
  }
};

class AsyncLoadTest : public testing::AssetFolderTest {
 protected:
  void SetUp() override {
    kind.Register(registry);
    OpenStore();
    Write("sounds/Tap.blob", "tap");
    Write("sounds/Broken.blob", "bad");
  }
  ~AsyncLoadTest() override { kind.Gate(true); }  // let the loader thread finish
  std::string TextOf(const AsyncLoad& load) {
    auto blob = std::dynamic_pointer_cast<BlobAsset>(load.asset);
    return blob ? blob->text : "error: " + load.error;
  }
  TwoStepKind kind;
};

TEST_F(AsyncLoadTest, DecodingRunsOffTheMainThreadAndFinishingOnIt) {
  auto load = store->LoadAssetAsync("sounds/Tap.blob");
  auto broken = store->LoadAssetAsync("sounds/Broken.blob");
  ASSERT_TRUE(FramesUntil([&] { return load->IsDone() && broken->IsDone(); }));
  EXPECT_EQ(TextOf(*load), "tap decoded");
  EXPECT_EQ(TextOf(*broken), "error: sounds/Broken.blob: bad blob");
  // The decoder notes its thread before it looks at the bytes, so the broken file counts here too.
  // Only the good file reaches the finishing step.
  EXPECT_NE(kind.decodedOn, std::this_thread::get_id());
  EXPECT_EQ(kind.finishedOn, std::this_thread::get_id());
  EXPECT_EQ(store->LoadAsset("sounds/Tap.blob"), load->asset) << "cached, shared";
  EXPECT_EQ(store->AsyncLoadsInFlight(), 0);
}

// A file whose decoding does not end holds up no frame: frames go on and the
// load completes at a frame start after the decoding ended.
TEST_F(AsyncLoadTest, FramesNeverWaitForADecodingThatHasNotEnded) {
  // The gate shuts before the first request, so the decoder cannot slip through, and all 20 frames
  // below run while it is held up.
  kind.Gate(false);
  auto first = store->LoadAssetAsync("sounds/Tap.blob");
  auto second = store->LoadAssetAsync("sounds/Tap.blob");  // the same file: one load
  for (int i = 0; i < 20; ++i) world.Frame(0.016f);
  EXPECT_FALSE(first->IsDone());
  EXPECT_EQ(store->AsyncLoadsInFlight(), 1);
  kind.Gate(true);
  ASSERT_TRUE(FramesUntil([&] { return first->IsDone(); }));
  // No further frame is run for the second request: it must be done together with the first, as
  // they share one load.
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(first->asset, second->asset);
  auto cached = store->LoadAssetAsync("sounds/Tap.blob");
  EXPECT_FALSE(cached->IsDone()) << "even a cached asset is done only at a later frame";
  // One frame is enough here, since a cached asset leaves nothing to read or decode.
  world.Frame(0.016f);
  EXPECT_EQ(cached->asset, first->asset);
}

TEST_F(AsyncLoadTest, SynchronousLoadsOfATwoStepKindRunBothStepsAtOnce) {
  // Both steps run on the calling thread, so the gate must be open: no other thread in this test
  // would open it. The decoder's own AssetError reaches the caller unchanged.
  auto blob = std::dynamic_pointer_cast<BlobAsset>(store->LoadAsset("sounds/Tap.blob"));
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->text, "tap decoded");
  EXPECT_EQ(AssetLoadError("sounds/Broken.blob"), "sounds/Broken.blob: bad blob");
}

}  // namespace
}  // namespace lump
