#include "engine/audio/detail/OggLength.h"

namespace ts {
namespace {

// Page header layout (RFC 3533): "OggS", version, flags, granule position (8 bytes, little
// endian) at 6, serial at 14, page number at 18, checksum at 22, segment count at 26, then the
// segment table and the page's data.
constexpr std::size_t kPageHeaderSize = 27;
constexpr std::string_view kCapture = "OggS";
// The granule position of a page on which no packet ends.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// One page: its granule position and its data; nullopt when no whole page starts at `at`.
struct Page {
  std::uint64_t granule = 0;
  std::string_view data;
  std::size_t size = 0;  // header, segment table and data
};

std::optional<Page> PageAt(std::string_view bytes, std::size_t at) {
  if (bytes.size() - at < kPageHeaderSize || bytes.substr(at, 4) != kCapture || bytes[at + 4] != 0)
    return std::nullopt;
  const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
  const std::size_t dataStart = at + kPageHeaderSize + segments;
  if (bytes.size() < dataStart) return std::nullopt;
  std::size_t dataSize = 0;
  for (std::size_t i = 0; i < segments; ++i)
    dataSize += static_cast<unsigned char>(bytes[at + kPageHeaderSize + i]);
  if (bytes.size() - dataStart < dataSize) return std::nullopt;
  return Page{ReadLittleEndian(bytes, at + 6, 8), bytes.substr(dataStart, dataSize),
              dataStart + dataSize - at};
}

}  // namespace

std::optional<OggStreamFacts> ReadOggStreamFacts(std::string_view bytes) {
  // Walk the pages in order (a search for the last capture pattern could land inside data).
  const auto firstPage = PageAt(bytes, 0);
  if (!firstPage) return std::nullopt;
  std::optional<std::uint64_t> granule;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto page = PageAt(bytes, at);
    if (!page) break;  // a cut-off tail: the pages before it still give the length
    if (page->granule != kNoGranule) granule = page->granule;
    at += page->size;
  }
  if (!granule) return std::nullopt;
  const std::string_view id = firstPage->data;
  OggStreamFacts facts;
  if (id.size() >= 16 && id.substr(0, 7) == std::string_view("\x01vorbis", 7)) {
    // Vorbis: version (4), channels (1), rate (4); granules count sample frames from 0.
    facts.channels = static_cast<unsigned char>(id[11]);
    facts.frequency = static_cast<int>(ReadLittleEndian(id, 12, 4));
    facts.frames = *granule;
  } else if (id.size() >= 19 && id.substr(0, 8) == "OpusHead") {
    // Opus: granules count 48 kHz frames, including the pre-skip that the decoder drops.
    facts.channels = static_cast<unsigned char>(id[9]);
    facts.frequency = 48000;
    const std::uint64_t preSkip = ReadLittleEndian(id, 10, 2);
    facts.frames = *granule > preSkip ? *granule - preSkip : 0;
  } else {
    return std::nullopt;
  }
  if (facts.frequency <= 0 || facts.channels <= 0) return std::nullopt;
  return facts;
}

}  // namespace ts
