/*
 * Writes 16-bit PCM WAVE data, either as one string from a finished clip or as a file that grows
 * while audio is captured. Both ways share Header and AppendSamples. The streaming writer appends
 * each block of samples, then rewrites the header at offset 0, so the sizes in the file follow
 * what has been written. The first failure is kept and stops later writes.
 */
#include "platform/audio/wav_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/file_write.h"

namespace lump {

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// The RIFF size leaves out its own 8 bytes, hence 36 of the 44 header bytes plus the data: 400
// data bytes give 436.
std::string Header(int channels, int frequency, uint32_t dataBytes) {
  std::string h = "RIFF";
  PutU32(h, 36 + dataBytes);
  h += "WAVEfmt ";
  PutU32(h, 16);
  PutU16(h, 1);
  PutU16(h, static_cast<uint16_t>(channels));
  PutU32(h, static_cast<uint32_t>(frequency));
  PutU32(h, static_cast<uint32_t>(frequency * channels * 2));
  PutU16(h, static_cast<uint16_t>(channels * 2));
  PutU16(h, 16);
  h += "data";
  PutU32(h, dataBytes);
  return h;
}

void AppendSamples(std::string& out, const int16_t* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) PutU16(out, static_cast<uint16_t>(samples[i]));
}

}  // namespace

std::string EncodeWav(const AudioClip& clip) {
  const auto& data = clip.Data();
  std::string bytes =
      Header(clip.Channels(), clip.Frequency(), static_cast<uint32_t>(data.size() * 2));
  AppendSamples(bytes, data.data(), data.size());
  return bytes;
}

WavStreamWriter::WavStreamWriter(const std::string& path, int channels, int frequency)
    : _path(path), _channels(channels), _frequency(frequency) {
  OpenedFile file = OpenForWriting(path, WriteMode::Replace);
  if (file.fd < 0)
    throw std::runtime_error(path + ": cannot write the audio capture: " + file.problem);
  _fd = file.fd;
  WriteHeader();
  ::lseek(_fd, 0, SEEK_END);  // the samples go after the header
}

WavStreamWriter::~WavStreamWriter() {
  ::close(_fd);
}

// Keeps the first error only; errno must still be that of the failed call.
void WavStreamWriter::Fail() {
  if (_failure.empty()) _failure = std::strerror(errno);
}

void WavStreamWriter::WriteHeader() {
  // A WAVE file holds at most 4 GiB of data; a longer capture keeps its start.
  const int64_t bytes = _frames * _channels * 2;
  // The cap leaves room for the 36 that Header adds without wrapping 32 bits.
  const std::string h =
      Header(_channels, _frequency, static_cast<uint32_t>(std::min<int64_t>(bytes, 0xFFFFFF00)));
  if (::pwrite(_fd, h.data(), h.size(), 0) != static_cast<ssize_t>(h.size())) Fail();
}

void WavStreamWriter::Write(const int16_t* interleaved, size_t frames) {
  // A block that would pass the cap is dropped whole, so no frame is split.
  if (!_failure.empty() || (_frames + static_cast<int64_t>(frames)) * _channels * 2 > 0xFFFFFF00)
    return;
  _samples.clear();
  AppendSamples(_samples, interleaved, frames * _channels);
  // Samples follow the header: pwrite leaves the file offset where the samples end.
  if (!WriteAll(_fd, _samples)) return Fail();
  _frames += static_cast<int64_t>(frames);
  // Comes after the samples and the new count, so the header never claims frames that failed to be
  // written.
  WriteHeader();
}

}  // namespace lump
