/*
 * Checks the half-float conversions against known bit patterns and by round trips, then checks
 * that the texture file built on them restores its texels and rejects damaged input with a message
 * naming the file.
 */
#include "platform/render/half_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/assets/asset_error.h"
#include "platform/render/half_float_texture_file.h"

namespace lump {
namespace {

// The tie cases show both directions: 1 + 0.5/1024 lies midway between 0x3c00 and 0x3c01 and goes
// down to the even one, while 1 + 1.5/1024 goes up to 0x3c02.
TEST(HalfFloat, RoundsToTheNearestHalfAndKeepsWhatAHalfHolds) {
  struct Case {
    float in;
    uint16_t half;
  } cases[] = {
      {0, 0x0000},
      {-0.0f, 0x8000},
      {1, 0x3c00},
      {-2, 0xc000},
      {0.5f, 0x3800},
      {65504, 0x7bff},
      {65520, 0x7c00},  // rounds past the largest
      {1e9f, 0x7c00},
      {5.9604645e-8f, 0x0001},  // the smallest subnormal
      {2.98e-8f, 0x0000},
      {6.103515625e-5f, 0x0400},  // the smallest normal
      {1.0009765625f, 0x3c01},
      {1.00048828125f, 0x3c00},  // a tie goes to even
      {1.00146484375f, 0x3c02},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToHalf(c.in), c.half) << c.in;
    if (c.half != 0x7c00) {
      EXPECT_EQ(FloatToHalf(HalfToFloat(c.half)), c.half) << c.in;
    }
  }
  EXPECT_TRUE(std::isinf(HalfToFloat(FloatToHalf(std::numeric_limits<float>::infinity()))));
  EXPECT_TRUE(std::isnan(HalfToFloat(FloatToHalf(std::nanf("")))));
  // Stops before 0x7c00, which is infinity, and includes zero and the subnormals.
  for (uint32_t h = 0; h < 0x7c00; ++h)  // every finite positive half survives a round trip
    ASSERT_EQ(FloatToHalf(HalfToFloat(static_cast<uint16_t>(h))), h);
}

TEST(HalfFloatTextureFile, RoundTripsAndRefusesBrokenFilesNamingThem) {
  Texture2D t = Texture2D::FromFloats(2, 1, TextureFormat::RGBA16F, {1, -2, 0.5f, 0, 3, 4, 5, 6});
  std::string bytes = WriteHalfFloatTextureFile(t);
  // A 16-byte header, then two texels of four channels at two bytes each.
  ASSERT_EQ(bytes.size(), 16u + 16u);
  Texture2D back = ReadHalfFloatTextureFile(bytes, "baked/T.hft");
  EXPECT_EQ(back.Width(), 2);
  EXPECT_EQ(back.Format(), TextureFormat::RGBA16F);
  // Exact equality holds because each of these values fits a half without rounding.
  EXPECT_EQ(back.Floats(), t.Floats());
  EXPECT_EQ(back.Filter(), FilterMode::Point);

  // Rewrites the width at byte 8 and the height at byte 12, low byte first, and leaves the texel
  // data as it was.
  auto withSize = [&](uint32_t w, uint32_t h) {
    std::string b = bytes;
    for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<char>((w >> (8 * i)) & 0xff);
    for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<char>((h >> (8 * i)) & 0xff);
    return b;
  };
  // The 2048 x 2048 case passes the size limit and fails on its data, as 2048 * 2048 * 8 bytes is
  // 33554432. The largest sizes must be refused by the limit itself.
  struct Case {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"", "no LHFT header"},
      {"LMSH" + bytes.substr(4), "no LHFT header"},
      {bytes.substr(0, 4) + std::string("\x02\0\0\0", 4) + bytes.substr(8), "version 2"},
      {bytes.substr(0, bytes.size() - 1), "needs 16"},
      {bytes + "x", "needs 16"},
      {withSize(0, 1), "outside"},
      {withSize(4096, 1), "outside"},
      {withSize(0xffffffffu, 0xffffffffu), "outside"},
      {withSize(2048, 2048), "needs 33554432"},
  };
  for (const Case& c : cases) {
    try {
      ReadHalfFloatTextureFile(c.bytes, "baked/T.hft");
      ADD_FAILURE() << c.message;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("baked/T.hft"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace lump
