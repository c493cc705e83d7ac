/*
 * Runs a clip's 16-bit samples through libvorbisenc and gathers the finished Ogg pages in one
 * string. EncodeOggVorbis drives an Encoder in a fixed order: headers, sample blocks, an empty
 * block that ends the stream, then a last flush. Encoded packets pass through the Ogg stream,
 * which groups them into pages.
 */
#include "tools/ogg_vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace lump {
namespace {

// Any fixed number does; a random one would change the file on every run.
constexpr int kSerial = 0x4c756d70;
constexpr int kBlockFrames = 1024;

struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  std::string out;

  Encoder(const AudioClip& clip, float quality) {
    vorbis_info_init(&info);
    // If this fails, the constructor throws and the destructor won't run, so the info is cleared
    // by hand here.
    if (vorbis_encode_init_vbr(&info, clip.Channels(), clip.Frequency(), quality) != 0) {
      vorbis_info_clear(&info);
      throw std::runtime_error("libvorbisenc cannot encode this clip's shape");
    }
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, kSerial);
  }
  // Clears in reverse order of setup, because the block uses the dsp state and the dsp state uses
  // the info.
  ~Encoder() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  void Append(const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  // The three headers go on pages of their own, as the format asks.
  void WriteHeaders() {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(page);
  }

  // Hands `frames` frames from `first` to the analyser; 0 frames ends the stream.
  void Feed(const AudioClip& clip, int first, int frames) {
    if (frames > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, frames);
      const auto& samples = clip.Data();
      const int channels = clip.Channels();
      for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
          buffer[c][f] = samples[static_cast<size_t>(first + f) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, frames);
    Drain();
  }

  // Must empty the analyser after each write; one write may yield no block or several, and pageout
  // gives a page only once enough data has gathered.
  void Drain() {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) Append(page);
      }
    }
  }

  // Flush forces out a part-filled page that pageout would hold back.
  void Finish() {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(page);
  }
};

}  // namespace

std::string EncodeOggVorbis(const AudioClip& clip, float quality) {
  Encoder encoder(clip, quality);
  encoder.WriteHeaders();
  // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
  for (int first = 0; first < clip.Samples(); first += kBlockFrames)
    encoder.Feed(clip, first, std::min(kBlockFrames, clip.Samples() - first));
  encoder.Feed(clip, 0, 0);
  encoder.Finish();
  return std::move(encoder.out);
}

}  // namespace lump
