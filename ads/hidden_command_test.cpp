/*
 * Feeds pointer states straight into HiddenCommand::Probe and counts how often onMatch fires. Make
 * writes a small template for each command and instantiates it, so the pass word arrives through
 * Reflect as it does in the game. TapAt then plays press, hold and release at a point.
 */
#include "ads/hidden_command.h"

#include <gtest/gtest.h>

#include "ads/ads_types.h"
#include "platform/assets/assets_test_support.h"

namespace lump {
namespace {

class HiddenCommandTest : public testing::AssetFolderTest {
 protected:
  // A command with `password`; counts its matches.
  HiddenCommand& Make(const std::string& password) {
    // The types are registered once, before the store opens; later calls reuse both.
    if (!store) {
      RegisterAdsTypes(registry);
      OpenStore();
    }
    // The counter gives each command its own template file, so one case's pass word cannot
    // overwrite another's.
    const std::string path = "prefabs/Command" + std::to_string(++made) + ".json";
    Write(path, R"({"name": "Command", "components": [{"type": "HiddenCommand", "password": ")" +
                    password + R"("}]})");
    HiddenCommand& c = *world.Instantiate(store->LoadTemplate(path)).GetComponent<HiddenCommand>();
    c.onMatch = [this] { ++matches; };
    return c;
  }
  int matches = 0;
  int made = 0;
};

// The middle of the cell of a digit on the default 540 x 960 screen.
Vector2 Cell(char digit) {
  // For '8', i is 7, so the point is (90 + 180 * 1, 160 + 320 * 2) = (270, 800).
  const int i = digit - '1';
  return {90.0f + 180 * (i % 3), 160.0f + 320 * (i / 3)};
}

void TapAt(HiddenCommand& c, Vector2 p) {
  c.Probe({p, true});
  c.Probe({p, true});  // held: no second tap
  c.Probe({p, false});
}

TEST_F(HiddenCommandTest, TapSequencesMatchThePassWord) {
  struct Case {
    const char* password;
    std::string taps;  // digits, or 'R' / 'T' for the right / top screen edge
    int matches;
  };
  // "11" tapped as 111 matches twice because the window slides: " 1", "11", "11".
  const Case cases[] = {
      {"12", "12", 1},  {"12", "152", 0},     {"12", "1512", 1},
      {"12", "1R2", 1}, {"12", "1T2", 1},     {"7931", "7931", 1},
      {"11", "111", 2}, {"", "111111111", 0}, {"12", "2112", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.password) + " <- " + c.taps);
    HiddenCommand& command = Make(c.password);
    matches = 0;
    for (char tap : c.taps) {
      const std::string before = command.Word();
      Vector2 p = tap == 'R' ? Vector2{540, 100} : tap == 'T' ? Vector2{100, 960} : Cell(tap);
      TapAt(command, p);
      if (tap == 'R' || tap == 'T') {
        EXPECT_EQ(command.Word(), before) << "an edge tap is ignored";
      }
    }
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(command.Word().size(),
              std::string(c.password).empty() ? 9u : std::string(c.password).size());
  }
}

TEST_F(HiddenCommandTest, HoldingOrLiftingIsNoTap) {
  HiddenCommand& command = Make("1");
  command.Probe({Cell('1'), false});
  // Five held probes in a row count as one press, since only the change from up to down reaches
  // Tap.
  for (int i = 0; i < 5; ++i) command.Probe({Cell('1'), true});
  command.Probe({Cell('1'), false});
  EXPECT_EQ(matches, 1);
}

}  // namespace
}  // namespace lump
