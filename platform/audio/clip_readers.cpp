/*
 * Turns the bytes of a WAVE or Ogg Vorbis file into interleaved 16-bit samples for an AudioClip.
 * ReadClip picks the reader by the path's ending; ReadWav walks the chunks itself, while ReadOgg
 * lets libvorbisfile pull the bytes through the memory callbacks. Both readers pass the channel
 * count and rate through CheckShape before computing anything from them, and both hold the result
 * to MaxSamples. Faults leave through Fail as an AssetError, so the readers do not return a null
 * clip.
 */
#include "platform/audio/clip_readers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include <vorbis/vorbisfile.h>

#include "platform/assets/asset_error.h"

namespace lump {

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
  throw AssetError(path + ": " + why);
}

// Little-endian, read through unsigned char so that bytes above 127 do not sign-extend. The top
// byte is widened first because shifting it by 24 could overflow an int. The caller must know that
// four bytes are there.
uint32_t U32(std::string_view b, size_t at) {
  auto p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(std::string_view b, size_t at) {
  auto p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// ToPcm16 relies on this check: with at least one channel its frame size cannot be zero, so its
// division is defined.
void CheckShape(int channels, long rate, const std::string& path) {
  if (channels < 1 || channels > 2)
    Fail(path, std::to_string(channels) + " channels (only mono or stereo)");
  if (rate < kMinRate || rate > kMaxRate)
    Fail(path, "sample rate " + std::to_string(rate) + " Hz is out of range");
}

// Counts samples over all channels, not frames: stereo at 44100 Hz gives 2 * 44100 * 600 =
// 52,920,000.
size_t MaxSamples(int channels, long rate) {
  return static_cast<size_t>(channels) * static_cast<size_t>(rate) * kMaxClipSeconds;
}

// A forged stream decodes to huge values and even NaN; they are clamped, and
// NaN taken for silence.
int16_t Pcm16(float sample) {
  if (std::isnan(sample)) return 0;
  // Full scale is 32768, so -1.0 gives -32768 exactly, but +1.0 gives 32768, one more than int16_t
  // holds; the min on the next line brings it to 32767.
  const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32768.0f);
  return static_cast<int16_t>(std::min(scaled, 32767.0f));
}

struct WavFormat {
  int channels = 0;
  long rate = 0;
  int bits = 0;
};

WavFormat ReadFmt(std::string_view chunk, const std::string& path) {
  // The last field read is the two bytes at offset 14, hence 16. Longer chunks are accepted and
  // their extra bytes ignored.
  if (chunk.size() < 16) Fail(path, "WAVE 'fmt ' chunk is too short");
  const uint16_t tag = U16(chunk, 0);
  if (tag != 1) Fail(path, "WAVE format " + std::to_string(tag) + " is not PCM");
  WavFormat f{U16(chunk, 2), static_cast<long>(U32(chunk, 4)), U16(chunk, 14)};
  CheckShape(f.channels, f.rate, path);
  if (f.bits != 8 && f.bits != 16)
    Fail(path, std::to_string(f.bits) + "-bit samples (only 8 or 16)");
  return f;
}

std::vector<int16_t> ToPcm16(std::string_view data, const WavFormat& f, const std::string& path) {
  const size_t bytesPerSample = f.bits / 8;
  const size_t frameBytes = bytesPerSample * f.channels;
  // Dividing by whole frames first drops a partial frame at the end: 7 bytes of 16-bit stereo hold
  // one 4-byte frame, so count is 2.
  const size_t count = (data.size() / frameBytes) * f.channels;
  // Must come before the vector is made, so that an overlong file is refused without allocating
  // its samples.
  if (count > MaxSamples(f.channels, f.rate))
    Fail(path, "longer than " + std::to_string(kMaxClipSeconds) + " s");
  std::vector<int16_t> out(count);
  auto p = reinterpret_cast<const unsigned char*>(data.data());
  for (size_t i = 0; i < count; ++i) {
    // 8-bit WAVE samples are unsigned with silence at 128, and 16-bit ones are signed. So byte 128
    // becomes 0, 255 becomes 127 * 256 = 32512, and 0 becomes -32768.
    if (f.bits == 8)
      out[i] = static_cast<int16_t>((int(p[i]) - 128) << 8);
    else
      out[i] = static_cast<int16_t>(U16(data, i * 2));
  }
  return out;
}

// libvorbisfile reads the file's bytes in place through these callbacks.
struct MemoryStream {
  std::string_view bytes;
  // Stays within 0 and bytes.size(), which lets ReadMemory subtract it without wrapping round.
  size_t at = 0;
};

// Follows fread: it returns whole items, fewer near the end and 0 at the end. The zero size is
// turned away first because it is a divisor below.
size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
  auto& s = *static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (s.bytes.size() - s.at) / size);
  std::memcpy(into, s.bytes.data() + s.at, items * size);
  s.at += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& s = *static_cast<MemoryStream*>(source);
  const ogg_int64_t size = static_cast<ogg_int64_t>(s.bytes.size());
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s.at : size;
  // Compares the offset with the room on either side of base, so base + offset is formed only when
  // it lands inside the stream. Seeking exactly to the end is allowed; a refused seek leaves the
  // position alone.
  if (offset < -base || offset > size - base) return -1;
  s.at = static_cast<size_t>(base + offset);
  return 0;
}

long TellMemory(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

ov_callbacks MemoryCallbacks() {
  // There is no close callback, because the bytes belong to the caller and nothing has to be
  // closed.
  return {ReadMemory, SeekMemory, nullptr, TellMemory};
}

std::string VorbisError(long code) {
  switch (code) {
    case OV_EREAD:
      return "read error";
    case OV_ENOTVORBIS:
      return "no Vorbis data";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "bad Vorbis header";
    case OV_EFAULT:
      return "decoder fault";
    case OV_EBADLINK:
      return "broken link in the stream";
    default:
      return "libvorbisfile error " + std::to_string(code);
  }
}

}  // namespace

std::shared_ptr<AudioClip> ReadWav(std::string_view bytes, const std::string& path) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    Fail(path, "not a RIFF WAVE file");
  // The RIFF size may overstate a truncated file; chunks are checked one by one.
  size_t at = 12;
  std::optional<WavFormat> format;
  // A chunk header takes 8 bytes; fewer left over at the end are ignored. The subtraction cannot
  // wrap, since at never exceeds the size here.
  while (bytes.size() - at >= 8) {
    std::string_view id = bytes.substr(at, 4);
    const uint32_t size = U32(bytes, at + 4);
    at += 8;
    // Compared with what remains rather than by adding to at, so a size near 2^32 cannot overflow
    // the test.
    if (size > bytes.size() - at)
      Fail(path, "WAVE chunk '" + std::string(id) + "' runs past the end of the file");
    std::string_view chunk = bytes.substr(at, size);
    if (id == "fmt ") {
      format = ReadFmt(chunk, path);
    } else if (id == "data") {
      if (!format) Fail(path, "WAVE 'data' chunk before its 'fmt ' chunk");
      // The first 'data' chunk ends the walk; whatever follows it is not looked at.
      return std::make_shared<AudioClip>(format->channels, static_cast<int>(format->rate),
                                         ToPcm16(chunk, *format, path));
    }
    // Chunks are padded to an even length.
    at += size + (size & 1);
    // An odd last chunk may lack its padding byte, which puts at one past the end; without this
    // the loop condition would wrap round.
    if (at > bytes.size()) break;
  }
  Fail(path, format ? "WAVE file without a 'data' chunk" : "WAVE file without a 'fmt ' chunk");
}

std::shared_ptr<AudioClip> ReadOgg(std::string_view bytes, const std::string& path) {
  MemoryStream stream{bytes};
  OggVorbis_File file;
  if (const int error = ov_open_callbacks(&stream, &file, nullptr, 0, MemoryCallbacks()))
    Fail(path, "not an Ogg Vorbis stream (" + VorbisError(error) + ")");
  // Declared only after the open succeeded, since a failed ov_open_callbacks cleans up after
  // itself. From here on, the decoder is freed on return and on each throw.
  struct Closer {
    OggVorbis_File* file;
    ~Closer() { ov_clear(file); }
  } closer{&file};
  const vorbis_info* info = ov_info(&file, -1);
  CheckShape(info->channels, info->rate, path);
  // Decode in blocks rather than trusting the stream's stated length.
  const size_t limit = MaxSamples(info->channels, info->rate);
  std::vector<int16_t> samples;
  for (;;) {
    float** channels = nullptr;
    int section = 0;
    // Returns frames per channel, at most 4096 and often fewer, so a short block does not mean the
    // end; only 0 does.
    const long frames = ov_read_float(&file, &channels, 4096, &section);
    if (frames == 0) break;
    // A gap in the stream (a lost or damaged page) is skipped, as players do.
    if (frames == OV_HOLE) continue;
    if (frames < 0) Fail(path, "damaged Ogg Vorbis stream (" + VorbisError(frames) + ")");
    // Chained streams may change their shape; a clip has one.
    const vorbis_info* link = ov_info(&file, section);
    // Has to precede the copy below, which indexes channels[c] by the first link's channel count.
    if (!link || link->channels != info->channels || link->rate != info->rate)
      Fail(path, "chained Ogg Vorbis streams of different shapes");
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < info->channels; ++c) samples.push_back(Pcm16(channels[c][f]));
    // Tested after each block, so the vector passes the limit by at most one block before the load
    // is refused.
    if (samples.size() > limit) Fail(path, "longer than " + std::to_string(kMaxClipSeconds) + " s");
  }
  if (samples.empty()) Fail(path, "Ogg Vorbis stream without audio");
  return std::make_shared<AudioClip>(info->channels, static_cast<int>(info->rate),
                                     std::move(samples));
}

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// The match is case-sensitive: "a.WAV" is not a clip file, and ReadClip refuses it too.
bool IsClipFile(std::string_view path) {
  return EndsWith(path, ".wav") || EndsWith(path, ".ogg");
}

std::shared_ptr<AudioClip> ReadClip(std::string_view bytes, const std::string& path) {
  if (EndsWith(path, ".wav")) return ReadWav(bytes, path);
  if (EndsWith(path, ".ogg")) return ReadOgg(bytes, path);
  Fail(path, "not a sound file (.wav or .ogg)");
}

}  // namespace lump
