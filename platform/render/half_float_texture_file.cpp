/*
 * Packs a float texture into a byte string and unpacks it again, working purely in memory. Writer
 * and reader assemble every number byte by byte, so the layout does not depend on the host's byte
 * order. The reader checks the magic, the version, the dimensions and the exact length in that
 * order, and only then allocates and converts texels.
 */
#include "platform/render/half_float_texture_file.h"

#include <cstring>
#include <stdexcept>

#include "platform/assets/asset_error.h"
#include "platform/render/half_float.h"

namespace lump {
namespace {

constexpr char kMagic[4] = {'L', 'H', 'F', 'T'};
constexpr uint32_t kVersion = 1;
// Four magic bytes and three 4-byte fields: 4 + 3 * 4 = 16, which is also the offset of the first
// texel.
constexpr size_t kHeaderBytes = 16;

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

uint32_t GetU32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  // Going through uint8_t first keeps a char of 0x80 or more from sign-extending into the higher
  // bytes.
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}

}  // namespace

std::string WriteHalfFloatTextureFile(const Texture2D& texture) {
  if (!texture.IsFloat()) throw std::invalid_argument("only float textures are written as halves");
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(texture.Width()));
  PutU32(out, static_cast<uint32_t>(texture.Height()));
  out.reserve(out.size() + texture.Floats().size() * 2);
  for (float f : texture.Floats()) {
    uint16_t h = FloatToHalf(f);
    out.push_back(static_cast<char>(h & 0xffu));
    out.push_back(static_cast<char>(h >> 8));
  }
  return out;
}

Texture2D ReadHalfFloatTextureFile(std::string_view bytes, std::string_view file) {
  // It throws on every call, so code below a check may rely on that check having passed.
  auto fail = [&](const std::string& what) { throw AssetError(std::string(file) + ": " + what); };
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0)
    fail("not a half-float texture file (no LHFT header)");
  if (uint32_t version = GetU32(bytes, 4); version != kVersion)
    fail("half-float texture version " + std::to_string(version) + " is not supported");
  uint32_t width = GetU32(bytes, 8), height = GetU32(bytes, 12);
  auto inRange = [](uint32_t v) { return v >= 1 && v <= kHalfFloatTextureMaxSize; };
  if (!inRange(width) || !inRange(height))
    fail("size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
         std::to_string(kHalfFloatTextureMaxSize));
  uint64_t halves = uint64_t{width} * height * 4;
  // The subtraction cannot wrap because shorter input was rejected above. A 2 x 1 texture has 8
  // halves, so exactly 16 bytes must follow the header.
  if (bytes.size() - kHeaderBytes != halves * 2)
    fail("holds " + std::to_string(bytes.size() - kHeaderBytes) + " bytes of texels; " +
         std::to_string(width) + " x " + std::to_string(height) + " needs " +
         std::to_string(halves * 2));
  std::vector<float> rgba(static_cast<size_t>(halves));
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + kHeaderBytes);
  for (size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = HalfToFloat(static_cast<uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)));
  return Texture2D::FromFloats(static_cast<int>(width), static_cast<int>(height),
                               TextureFormat::RGBA16F, std::move(rgba));
}

}  // namespace lump
