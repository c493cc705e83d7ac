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

TEST(Texture2D, BrokenFilesAreNamedInTheError) {
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  try {
    Texture2D::DecodePng(junk, "textures/junk.png");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("textures/junk.png"), std::string::npos);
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
