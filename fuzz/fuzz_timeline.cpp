// Touch timelines (--input): parsed, then replayed for a few frames.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/input/scripted_pointer_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    lump::ScriptedPointerSource source(lump::ScriptedPointerSource::Parse(text, "fuzz.jsonl"));
    lump::PointerState state;
    // Samples run from 0 to 119/60, just under two seconds. The same state is passed each time, so
    // a frame starts from what the one before left in it.
    for (int frame = 0; frame < 120; ++frame) source.Sample(frame / 60.0, state);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
