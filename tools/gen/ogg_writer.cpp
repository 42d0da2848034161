/*
 * Turns mono float samples into an Ogg Vorbis stream in memory, with libvorbis compressing and
 * libogg cutting the pages. Chunks of samples pass through one shared analysis state and come out
 * as blocks, then packets, then pages whose bytes are appended to a single vector. The order of
 * calls matters: headers once, then the audio chunks, then the finishing step, which flushes the
 * pages still held back.
 */
#include "ogg_writer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gen {

namespace {

// Owns libvorbis' encoder state and frees it in the order the library asks for.
class Encoder {
 public:
  Encoder(int sample_rate, float quality, std::uint32_t serial) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, 1, sample_rate, quality) != 0) {
      // A destructor does not run when its own constructor throws, so this path has to clear the
      // info struct by hand.
      vorbis_info_clear(&info_);
      throw std::runtime_error("libvorbis cannot encode mono at " + std::to_string(sample_rate) +
                               " Hz, quality " + std::to_string(quality));
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, static_cast<int>(serial));
  }
  ~Encoder() {
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // A copy would share the libraries' heap pointers, and both destructors would free them.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void headers(std::vector<std::uint8_t>& out) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &id);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers end their own pages, so the audio starts on a fresh one as players expect.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(out, page);
  }

  // Feeds samples (none to end the stream) and appends every page that is complete.
  void feed(const float* samples, int count, std::vector<std::uint8_t>& out) {
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp_, count);
      for (int i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
    // A count of zero is libvorbis' end-of-stream mark, so it must come last, after all the audio.
    vorbis_analysis_wrote(&dsp_, count);
    // One chunk may complete no block or several, because libvorbis holds samples back until a
    // window is full.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        ogg_stream_packetin(&stream_, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&stream_, &page) != 0) append(out, page);
      }
    }
  }

  void finish(std::vector<std::uint8_t>& out) {
    feed(nullptr, 0, out);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) append(out, page);
  }

 private:
  static void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_{};
  vorbis_comment comment_{};
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
};

}  // namespace

std::vector<std::uint8_t> encode_ogg_vorbis(const std::vector<float>& samples, int sample_rate,
                                            float quality, std::uint32_t serial) {
  Encoder encoder(sample_rate, quality, serial);
  std::vector<std::uint8_t> out;
  encoder.headers(out);
  constexpr std::size_t kChunk = 4096;  // samples handed to the encoder at a time
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808. The loop condition
    // keeps n above zero, so no chunk ends the stream early.
    const std::size_t n = std::min(kChunk, samples.size() - at);
    encoder.feed(samples.data() + at, static_cast<int>(n), out);
  }
  encoder.finish(out);
  return out;
}

}  // namespace gen
