#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <stdexcept>

namespace lump {

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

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
    : _file(std::fopen(path.c_str(), "wb")),
      _path(path),
      _channels(channels),
      _frequency(frequency) {
  if (!_file) throw std::runtime_error(path + ": cannot write the audio capture");
  WriteHeader();
}

WavStreamWriter::~WavStreamWriter() {
  WriteHeader();
  std::fclose(_file);
}

void WavStreamWriter::WriteHeader() {
  // A WAVE file holds at most 4 GiB of data; a longer capture keeps its start.
  const int64_t bytes = _frames * _channels * 2;
  const std::string h =
      Header(_channels, _frequency, static_cast<uint32_t>(std::min<int64_t>(bytes, 0xFFFFFF00)));
  std::fseek(_file, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), _file);
  std::fseek(_file, 0, SEEK_END);
}

void WavStreamWriter::Write(const int16_t* interleaved, size_t frames) {
  if ((_frames + static_cast<int64_t>(frames)) * _channels * 2 > 0xFFFFFF00) return;
  std::string bytes;
  AppendSamples(bytes, interleaved, frames * _channels);
  std::fwrite(bytes.data(), 1, bytes.size(), _file);
  _frames += static_cast<int64_t>(frames);
}

}  // namespace lump
