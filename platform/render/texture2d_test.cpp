#include "platform/render/texture2d.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/render/image.h"

namespace lump {
namespace {

TEST(Texture2D, PngRowsAreFlippedSoRowZeroIsTheBottom) {
  Image img{1, 2, {255, 0, 0, 255, /* bottom: */ 0, 0, 255, 255}};
  std::string path = ::testing::TempDir() + "/two_rows.png";
  WritePng(img, path);
  Texture2D t = Texture2D::LoadPng(path);
  ASSERT_EQ(t.Width(), 1);
  ASSERT_EQ(t.Height(), 2);
  EXPECT_EQ(t.Pixels()[0], 0);  // bottom row: blue
  EXPECT_EQ(t.Pixels()[2], 255);
  EXPECT_EQ(t.Pixels()[4], 255);  // top row: red
  std::remove(path.c_str());
}

// The bytes of a 4 x 4 PNG of grey 200: the signature, IHDR from byte 8, IDAT from byte 33.
std::vector<uint8_t> GreyPng() {
  const std::string path = ::testing::TempDir() + "/valid.png";
  WritePng(Image{4, 4, std::vector<uint8_t>(64, 200)}, path);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return png;
}

// Found by fuzz_png: PNG allows a data chunk of no bytes, on which stb_image adds 0 to a null
// pointer.
TEST(Texture2D, AnEmptyDataChunkIsAllowed) {
  std::vector<uint8_t> png = GreyPng();
  const uint8_t emptyIdat[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
  png.insert(png.begin() + 33, std::begin(emptyIdat), std::end(emptyIdat));
  const Texture2D t = Texture2D::DecodePng(png, "textures/grey.png");
  ASSERT_EQ(t.Width(), 4);
  ASSERT_EQ(t.Height(), 4);
  EXPECT_EQ(t.Pixels(), std::vector<uint8_t>(64, 200));
}

TEST(Texture2D, BrokenFilesAreNamedInTheError) {
  const std::vector<uint8_t> png = GreyPng();
  std::vector<uint8_t> huge = png;  // IHDR claims 10000 x 10000 pixels
  huge[18] = huge[22] = 0x27, huge[19] = huge[23] = 0x10;
  std::vector<uint8_t> noWidth = png;  // IHDR claims 0 x 4 pixels
  noWidth[18] = noWidth[19] = 0;
  // Found by fuzz_png: an IDAT that claims more bytes than the file holds, for
  // which stb_image would first grow its buffer to gigabytes.
  std::vector<uint8_t> forgedLength = png;
  forgedLength[33] = 0xb1;
  // Found by fuzz_png, both not PNG files: a PGM header that stb_image reads as
  // 4 x 0 pixels, and a 16-bit PPM whose conversion overruns stb_image's buffer.
  const std::vector<uint8_t> noPixels{0x50, 0x35, 0x34, 0xf6, 0x7e, 0x1a, 0x0a, 0x89, 0x50,
                                      0x35, 0x34, 0xf6, 0x7e, 0x1a, 0x0a, 0x23, 0x00, 0x00,
                                      0x0d, 0x1a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x04, 0x40, 0x08, 0x06};
  const std::string sixteenBitPpm = "P66665\t9\t6336P65\t9\t";
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"junk", {1, 2, 3, 4, 5}, "not a PNG file"},
      {"empty", {}, "not a PNG file"},
      {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8),
       "cut short at byte 8: no IEND chunk"},
      {"cut short", std::vector<uint8_t>(png.begin(), png.end() - 20),
       "chunk 'IDAT' at byte 33 claims"},
      {"a forged data length", forgedLength, "past the end of the file"},
      {"a forged size", huge, "10000x10000 is larger than 8192 pixels a side"},
      {"no pixels", noWidth, "textures/bad.png': "},
      {"a PGM of no pixels", noPixels, "not a PNG file"},
      {"a 16-bit PPM", {sixteenBitPpm.begin(), sixteenBitPpm.end()}, "not a PNG file"},
  };
  for (const auto& c : cases) {
    try {
      Texture2D::DecodePng(c.bytes, "textures/bad.png");
      ADD_FAILURE() << c.name << " decoded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot decode texture 'textures/bad.png'"),
                std::string::npos);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Texture2D::LoadPng("no/such/file.png"), std::runtime_error);
}

TEST(Texture2D, FloatTexturesCheckTheirSizeAndUsePointSampling) {
  Texture2D t = Texture2D::FromFloats(2, 1, TextureFormat::RGBA32F, std::vector<float>(8, 0.5f));
  EXPECT_TRUE(t.IsFloat());
  EXPECT_EQ(t.Filter(), FilterMode::Point);
  EXPECT_THROW(Texture2D::FromFloats(2, 2, TextureFormat::RGBA16F, std::vector<float>(8)),
               std::invalid_argument);
  EXPECT_THROW(Texture2D::FromFloats(1, 1, TextureFormat::RGBA8, std::vector<float>(4)),
               std::invalid_argument);
}

}  // namespace
}  // namespace lump
