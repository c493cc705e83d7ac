// Each game type a file can name lives in a header named after it, in the
// folder that registers it: FooBar in foo_bar.h.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ads/ads_types.h"
#include "audio/audio_types.h"
#include "economy/economy_types.h"
#include "foundation/foundation_types.h"
#include "foundation/physics_events/physics_events_types.h"
#include "game_flow/game_flow_types.h"
#include "game_flow/level/level_types.h"
#include "gpu_animation/gpu_animation_types.h"
#include "platform/app/game_types.h"
#include "platform/assets/component_registry.h"
#include "player/player_types.h"
#include "presentation/presentation_types.h"
#include "stage/stage_types.h"
#include "victims/victims_types.h"

namespace lump {
namespace {

std::string SnakeCase(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(name[i]));
    const bool afterLower = i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1]));
    const bool beforeLower =
        i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
    const bool afterUpper = i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1]));
    if (upper && i > 0 && (afterLower || (afterUpper && beforeLower))) out += '_';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return out;
}

std::set<std::string> TypeNames(void (*registerTypes)(ComponentRegistry&)) {
  // A fresh registry for each call keeps the result to what this one function registers, which is
  // what ties a type to its folder.
  ComponentRegistry registry;
  registerTypes(registry);
  std::set<std::string> names;
  for (const std::string& n : registry.ComponentTypeNames()) names.insert(n);
  for (const std::string& n : registry.DataAssetTypeNames()) names.insert(n);
  return names;
}

// True when `folder`/foo_bar.h defines (not only declares) `type`.
bool DefinedInItsHeader(const std::string& folder, const std::string& type) {
  std::ifstream file(std::filesystem::path(LUMP_SOURCE_DIR) / folder / (SnakeCase(type) + ".h"));
  if (!file) return false;
  std::stringstream text;
  text << file.rdbuf();
  // The stretch between name and brace may hold a base list or line breaks but no semicolon, so
  // "class Foo;" followed later by some other body doesn't match.
  return std::regex_search(text.str(), std::regex("\\b(class|struct) " + type + "\\b[^;]*\\{"));
}

TEST(RegisteredTypes, NamesTurnIntoFileNames) {
  EXPECT_EQ(SnakeCase("FooBar"), "foo_bar");
  EXPECT_EQ(SnakeCase("UIManager"), "ui_manager");
  EXPECT_EQ(SnakeCase("GPUAnimationController"), "gpu_animation_controller");
  EXPECT_EQ(SnakeCase("AdKeysXXX"), "ad_keys_xxx");
  EXPECT_EQ(SnakeCase("Vector3Utilities"), "vector3_utilities");
}

TEST(RegisteredTypes, EachLivesInAHeaderNamedAfterItInTheFolderThatRegistersIt) {
  const struct {
    const char* folder;
    void (*registerTypes)(ComponentRegistry&);
  } folders[] = {
      {"foundation", RegisterFoundationTypes},
      {"foundation/physics_events", RegisterPhysicsEventsTypes},
      {"game_flow", RegisterGameFlowTypes},
      {"game_flow/level", RegisterLevelTypes},
      {"gpu_animation", RegisterGPUAnimationTypes},
      {"victims", RegisterVictimsTypes},
      {"player", RegisterPlayerTypes},
      {"stage", RegisterStageTypes},
      {"economy", RegisterEconomyTypes},
      {"presentation", RegisterPresentationTypes},
      {"ads", RegisterAdsTypes},
      {"audio", RegisterAudioGameTypes},
  };
  // Starts as everything the game registers; the loop strikes out each folder's types, and what is
  // left must belong to the game folder.
  std::set<std::string> rest = TypeNames(RegisterGameTypes);
  size_t checked = 0;
  for (const auto& f : folders) {
    for (const std::string& type : TypeNames(f.registerTypes)) {
      // EXPECT rather than ASSERT lets the walk go on, so one run lists every misplaced type.
      EXPECT_TRUE(DefinedInItsHeader(f.folder, type))
          << type << " is not defined in " << f.folder << "/" << SnakeCase(type) << ".h";
      rest.erase(type);
      ++checked;
    }
  }
  // What the composition root registers itself.
  for (const std::string& type : rest) {
    EXPECT_TRUE(DefinedInItsHeader("game", type))
        << type << " is not defined in game/" << SnakeCase(type) << ".h";
    ++checked;
  }
  // Empty registries would pass the loops above without checking anything; this floor makes that
  // fail.
  EXPECT_GT(checked, 70u) << "the walk saw the registry";
}

}  // namespace
}  // namespace lump
