#pragma once
// The tags the game finds objects by. Scenes, prefabs and level files write
// the same text in an object's "tag"; code names a tag only through these.

#include <string_view>

namespace lump {

struct SceneTags {
  // The game's controller: the game-state machine, the input controller and the save record.
  static constexpr std::string_view kMain = "Main";
  // The lump of the level in play.
  static constexpr std::string_view kPlayer = "Player";
  // The collider of the income area, two levels below its IncomeBounds.
  static constexpr std::string_view kIncomeBounds = "IncomeBounds";
  // Each failing area's collider.
  static constexpr std::string_view kFailedBounds = "FailedBounds";
  // Each human and each prop, on the object with the victim behaviour.
  static constexpr std::string_view kVictimHuman = "VictimHuman";
  static constexpr std::string_view kVictimProps = "VictimProps";
  // The level's crowd limits.
  static constexpr std::string_view kCrowdManager = "CrowdManager";
};

}  // namespace lump
