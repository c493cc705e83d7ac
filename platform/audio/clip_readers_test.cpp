#include "platform/audio/clip_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/assets/asset_error.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/audio/wav_writer.h"

namespace lump {
namespace {

std::string U32(uint32_t v) {
  return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}
std::string U16(uint16_t v) {
  return {char(v & 0xff), char(v >> 8)};
}
std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  return "fmt " + U32(16) + U16(format) + U16(channels) + U32(rate) +
         U32(rate * channels * bits / 8) + U16(channels * bits / 8) + U16(bits);
}
std::string Riff(const std::string& chunks) {
  return "RIFF" + U32(4 + chunks.size()) + "WAVE" + chunks;
}
std::string Data(const std::string& bytes) {
  return "data" + U32(bytes.size()) + bytes;
}

std::string ErrorOf(const std::string& bytes, const std::string& path = "sounds/x.wav") {
  try {
    ReadClip(bytes, path);
  } catch (const AssetError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ClipReaders, WavRoundTripKeepsEveryFrame) {
  AudioClip stereo(2, 44100, {1, -2, 300, -32768, 32767, 0});
  auto back = ReadWav(EncodeWav(stereo), "x.wav");
  EXPECT_EQ(back->Channels(), 2);
  EXPECT_EQ(back->Frequency(), 44100);
  EXPECT_EQ(back->Data(), stereo.Data());
  EXPECT_FLOAT_EQ(back->Length(), 3.0f / 44100);
}

TEST(ClipReaders, WavReadsEightBitsAndSkipsPaddedUnknownChunks) {
  // A "LIST" chunk of odd length is padded to an even one before "data".
  std::string bytes = Riff(Fmt(1, 1, 8000, 8) + "LIST" + U32(3) + "abc" + std::string(1, '\0') +
                           Data(std::string("\x80\xff\x00", 3)));
  auto clip = ReadWav(bytes, "x.wav");
  ASSERT_EQ(clip->Samples(), 3);
  EXPECT_EQ(clip->Data()[0], 0);
  EXPECT_EQ(clip->Data()[1], 127 << 8);
  EXPECT_EQ(clip->Data()[2], -32768);
}

// Every length and offset of a file is checked against the bytes that are there.
TEST(ClipReaders, BrokenFilesNameThePathAndTheFault) {
  const std::string pcm = Fmt(1, 1, 22050, 16);
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "sounds/x.wav: not a RIFF WAVE file"},
      {"not RIFF", "RIFX" + U32(4) + "WAVE", "sounds/x.wav: not a RIFF WAVE file"},
      {"no chunks", Riff(""), "sounds/x.wav: WAVE file without a 'fmt ' chunk"},
      {"chunk past the end", Riff(pcm + "data" + U32(1000) + "ab"),
       "sounds/x.wav: WAVE chunk 'data' runs past the end of the file"},
      {"huge chunk size", Riff("fmt " + U32(0xFFFFFFF8u)),
       "sounds/x.wav: WAVE chunk 'fmt ' runs past the end of the file"},
      {"short fmt", Riff("fmt " + U32(4) + "abcd"), "sounds/x.wav: WAVE 'fmt ' chunk is too short"},
      {"data before fmt", Riff(Data("ab") + pcm),
       "sounds/x.wav: WAVE 'data' chunk before its 'fmt ' chunk"},
      {"no data", Riff(pcm), "sounds/x.wav: WAVE file without a 'data' chunk"},
      {"float samples", Riff(Fmt(3, 1, 22050, 32) + Data("abcd")),
       "sounds/x.wav: WAVE format 3 is not PCM"},
      {"24-bit", Riff(Fmt(1, 1, 22050, 24) + Data("abc")),
       "sounds/x.wav: 24-bit samples (only 8 or 16)"},
      {"no channels", Riff(Fmt(1, 0, 22050, 16) + Data("")),
       "sounds/x.wav: 0 channels (only mono or stereo)"},
      {"six channels", Riff(Fmt(1, 6, 22050, 16) + Data("")),
       "sounds/x.wav: 6 channels (only mono or stereo)"},
      {"rate zero", Riff(Fmt(1, 1, 0, 16) + Data("")),
       "sounds/x.wav: sample rate 0 Hz is out of range"},
      {"rate huge", Riff(Fmt(1, 1, 4000000000u, 16) + Data("")),
       "sounds/x.wav: sample rate 4000000000 Hz is out of range"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.bytes), c.message) << c.what;
}

TEST(ClipReaders, OggRefusesWhatIsNotVorbisAndDecodesWhatIs) {
  EXPECT_EQ(ErrorOf("", "a.ogg").rfind("a.ogg: not an Ogg Vorbis stream", 0), 0u);
  EXPECT_EQ(ErrorOf("OggS" + std::string(200, '\x7f'), "a.ogg")
                .rfind("a.ogg: not an Ogg Vorbis stream", 0),
            0u);
  EXPECT_EQ(ErrorOf("RIFF", "a.mp3"), "a.mp3: not a sound file (.wav or .ogg)");

  // Short sounds encoded by oggenc, kept beside the tests.
  const struct {
    const char* name;
    int channels, rate;
  } files[] = {{"tone.ogg", 1, 22050}, {"stereo.ogg", 2, 44100}};
  for (const auto& f : files) {
    const std::string ogg = testing::AudioFixture(f.name);
    ASSERT_FALSE(ogg.empty()) << f.name;
    auto clip = ReadOgg(ogg, f.name);
    EXPECT_EQ(clip->Channels(), f.channels) << f.name;
    EXPECT_EQ(clip->Frequency(), f.rate) << f.name;
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f) << f.name;
    // Every cut of the file is refused or decodes to less; none reads past its end.
    for (size_t cut = 0; cut < ogg.size(); cut += 97) {
      try {
        EXPECT_LE(ReadOgg(ogg.substr(0, cut), f.name)->Samples(), clip->Samples());
      } catch (const AssetError&) {
      }
    }
  }
}

// Ogg pages carry a CRC that drops a damaged page before the decoder sees
// it; a forged file with its CRCs set again reaches the decoder itself.
uint32_t OggCrc(std::string_view page) {
  uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= uint32_t(byte) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

std::string WithPageCrcs(std::string ogg) {
  size_t at = 0;
  while (at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0) {
    const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
    if (at + 27 + segments > ogg.size()) break;
    size_t length = 27 + segments;
    for (size_t s = 0; s < segments; ++s) length += static_cast<unsigned char>(ogg[at + 27 + s]);
    if (at + length > ogg.size()) break;
    ogg.replace(at + 22, 4, U32(0));
    ogg.replace(at + 22, 4, U32(OggCrc(std::string_view(ogg).substr(at, length))));
    at += length;
  }
  return ogg;
}

// Forged files (found by fuzzing an earlier decoder), each refused with a
// message naming the file or decoded in range.
TEST(ClipReaders, ForgedOggFilesAreRefusedOrDecodedInRange) {
  std::string loud = testing::AudioFixture("stereo.ogg");
  loud[3368] = '1';  // one byte of a codebook's values: samples near 2e6
  const struct {
    const char* what;
    std::string bytes;
    const char* error;  // nullptr: decodes
  } cases[] = {
      // A cut file whose vendor length is two bytes short, so that the end of
      // the vendor string is a count of 10612 comments and the next bytes a
      // length that cannot be allocated.
      {"forged comment lengths", testing::AudioFixture("forged_comment_lengths.ogg"),
       "a.ogg: not an Ogg Vorbis stream (no Vorbis data)"},
      {"forged comment lengths, page CRCs set",
       WithPageCrcs(testing::AudioFixture("forged_comment_lengths.ogg")),
       "a.ogg: not an Ogg Vorbis stream (no Vorbis data)"},
      // A damaged page is dropped by its CRC; the stream's headers are then missing.
      {"huge samples", loud, "a.ogg: not an Ogg Vorbis stream (bad Vorbis header)"},
      {"huge samples, page CRCs set", WithPageCrcs(loud), nullptr},
      // Its last page cut and its packets re-laced: nothing decodable is left.
      {"cut last page", WithPageCrcs(testing::AudioFixture("cut_last_page.ogg")),
       "a.ogg: Ogg Vorbis stream without audio"},
      // A codeword of 31 bits in a book of 8 entries: no packet decodes with it.
      {"31-bit codeword", WithPageCrcs(testing::AudioFixture("long_codeword.ogg")),
       "a.ogg: Ogg Vorbis stream without audio"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.bytes, "a.ogg"), c.error ? c.error : "no error");
    if (c.error) continue;
    const auto clip = ReadOgg(c.bytes, "a.ogg");
    EXPECT_GT(clip->Samples(), 0);
    EXPECT_LE(clip->Length(), 0.3f);
  }
  // Huge decoded values are clamped to the 16-bit range.
  const auto clip = ReadOgg(WithPageCrcs(loud), "a.ogg");
  EXPECT_EQ(*std::max_element(clip->Data().begin(), clip->Data().end()), 32767);
}

}  // namespace
}  // namespace lump
