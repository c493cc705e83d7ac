/*
 * Tests the scripted pointer source by feeding it timelines as text and files on disk. Replay
 * parses a timeline, samples it on a 60 Hz clock and flattens each frame to a short code, so one
 * string comparison covers a whole run of frames. The other tests go through Parse and ReadFile
 * alone and compare the text of the std::runtime_error they throw.
 */
#include "platform/input/scripted_pointer_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

#include "platform/core/test_folder.h"

namespace lump {
namespace {

// Samples a timeline at 60 frames a second and writes each frame's touch as
// "B(10,20)", "M(...)", "S", "E", "C" or "-" when no touch is reported.
std::string Replay(std::string_view timeline, int frames) {
  ScriptedPointerSource source(ScriptedPointerSource::Parse(timeline, "t.jsonl"));
  PointerState state;
  std::string out;
  for (int i = 0; i < frames; ++i) {
    source.Sample(i / 60.0, state);
    if (!out.empty()) out += ' ';
    // The same state serves all frames, so touches[0] may still hold an earlier touch; touchCount
    // decides whether it counts.
    if (state.touchCount == 0) {
      out += '-';
      continue;
    }
    const Touch& t = state.touches[0];
    // Indexes the letters by enum value, so TouchPhase must keep the order Began, Moved,
    // Stationary, Ended, Canceled, numbered from 0.
    out += "BMSEC"[static_cast<int>(t.phase)];
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
      char where[32];
      std::snprintf(where, sizeof where, "(%d,%d)", int(t.position.x), int(t.position.y));
      out += where;
    }
  }
  return out;
}

// In the first case the move at 0.02 misses frame 1 (0.0167), which shows S, and appears in frame
// 2 (0.0333). The release at 0.05 is due exactly on frame 3, since 3 / 60.0 gives the same double.
// In the second case all four events are due by frame 1: the press takes the folded move's
// position (5,6), the release waits for frame 2 and the next press for frame 3.
TEST(ScriptedPointerSource, ReplaysTouchesFrameByFrame) {
  struct Case {
    const char* name;
    const char* timeline;
    int frames;
    const char* seen;
  };
  const Case cases[] = {
      {"press, moves and release", R"({"t": 0.0, "phase": "began", "x": 10, "y": 20}
{"t": 0.02, "phase": "moved", "x": 30, "y": 20}

{"t": 0.05, "phase": "ended", "x": 30, "y": 20})",
       6, "B(10,20) S M(30,20) E - -"},
      {"a tap shorter than a frame shows press then release",
       R"({"t": 0.001, "phase": "began", "x": 1, "y": 2}
{"t": 0.002, "phase": "moved", "x": 5, "y": 6}
{"t": 0.003, "phase": "ended", "x": 5, "y": 6}
{"t": 0.004, "phase": "began", "x": 7, "y": 8})",
       5, "- B(5,6) E B(7,8) S"},
  };
  for (const Case& c : cases) EXPECT_EQ(Replay(c.timeline, c.frames), c.seen) << c.name;
}

// Nested deeply enough to exhaust the stack of a parser that recurses for each bracket. It lives
// at namespace scope so that the c_str() kept in the table below stays valid.
const std::string kDeepLine = R"({"t": 0, "x": )" + std::string(100000, '[');

TEST(ScriptedPointerSource, MalformedLinesNameTheirLineNumber) {
  struct Case {
    const char* timeline;
    const char* message;
  };
  const Case cases[] = {
      {"{\"t\": 0, \"phase\": \"began\", \"x\": 1, \"y\": 1}\nnot json",
       "t.jsonl:2: not a JSON object"},
      {R"({"t": "0", "phase": "began", "x": 1, "y": 1})", "t.jsonl:1: \"t\" must be a number"},
      {R"({"t": 0, "phase": "tap", "x": 1, "y": 1})", "t.jsonl:1: \"phase\" must be one of"},
      {R"({"t": 0, "phase": "moved", "x": 1, "y": 1})", "t.jsonl:1: no touch is down"},
      {"{\"t\": 1, \"phase\": \"began\", \"x\": 1, \"y\": 1}\n{\"t\": 0.5, \"phase\": \"ended\", "
       "\"x\": 1, \"y\": 1}",
       "t.jsonl:2: time goes back"},
      {R"({"t": 1e300, "phase": "began", "x": 1, "y": 1})", "t.jsonl:1: \"t\" must be 0 to"},
      {R"({"t": -1, "phase": "began", "x": 1, "y": 1})", "t.jsonl:1: \"t\" must be 0 to"},
      {R"({"t": 0, "phase": "began", "x": 1e300, "y": 1})", "t.jsonl:1: \"x\" must be within"},
      {R"({"t": 0, "phase": "began", "x": 1, "y": -1e39})", "t.jsonl:1: \"y\" must be within"},
      {kDeepLine.c_str(), "t.jsonl:1: not a flat JSON object"},
      {"{\"t\": 0, \"phase\": \"began\", \"x\": [1], \"y\": 1}", "t.jsonl:1: not a flat"},
  };
  for (const Case& c : cases) {
    try {
      ScriptedPointerSource::Parse(c.timeline, "t.jsonl");
      ADD_FAILURE() << "accepted: " << c.timeline;
    } catch (const std::runtime_error& e) {
      // A substring match, so a case can stop before the allowed limits or names and need not
      // change with them.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptedPointerSource, OnlyRegularFilesAreRead) {
  testing::TestFolder folder;
  // Opening a FIFO to read normally blocks until a writer appears, so ReadFile has to refuse it by
  // file type or this test would hang.
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
  const std::pair<std::string, const char*> cases[] = {
      {folder.File("missing.jsonl"), ": cannot read the input timeline: missing file"},
      {folder.Path().string(), ": cannot read the input timeline: a folder, not a file"},
      {folder.File("fifo"), ": cannot read the input timeline: a FIFO, not a file"},
  };
  for (const auto& [path, message] : cases) {
    try {
      ScriptedPointerSource::ReadFile(path);
      ADD_FAILURE() << "read " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), path + message);
    }
  }
}

}  // namespace
}  // namespace lump
