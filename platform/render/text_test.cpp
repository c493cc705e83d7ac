/*
 * Follows text from font file to screen: baking the font and refusing damaged ones, laying lines
 * out as quads, then drawing a TextMesh through a whole render system. That last test runs on a
 * headless device and reads back the quads it recorded. The tests share one bold font, and compare
 * positions with its metrics or with each other rather than with stored pictures.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/world.h"
#include "platform/render/bold_font_for_tests.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/headless_render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_mesh.h"

namespace lump {
namespace {

TEST(FontTest, BakesTheShippedFontWithItsMetrics) {
  const Font& font = *testing::BoldFont();
  // Metrics are in ems with y up from the baseline, hence the negative descent. Lines must be at
  // least ascent minus descent apart, or neighbours could overlap.
  EXPECT_GT(font.Ascent(), 0.5f);
  EXPECT_LT(font.Descent(), -0.1f);
  EXPECT_GT(font.LineHeight(), font.Ascent() - font.Descent() - 1e-4f);
  const Glyph& dollar = font.Find('$');
  EXPECT_GT(dollar.advance, 0.3f);
  EXPECT_GT(dollar.max.y, 0.6f) << "above the baseline";
  EXPECT_LT(dollar.min.y, 0.0f) << "the stroke goes below it";
  // Comparing addresses shows that both lookups return the very same glyph, not just a similar
  // one.
  EXPECT_EQ(&font.Find(0x4E2D), &font.Find('?')) << "a character it lacks shows as '?'";
  EXPECT_GT(font.Find(0xE9).advance, 0) << "Latin-1 is baked too";
}

TEST(FontTest, BrokenFontBytesAreAnErrorNamingTheFont) {
  try {
    Font::FromTtf("definitely not a font file", "fonts/Broken.ttf");
    // Reached when the broken bytes were accepted without an exception.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "font 'fonts/Broken.ttf': not a TrueType font (invalid stream operation)");
  }
  EXPECT_THROW(Font::Load("no/such/font.ttf"), std::runtime_error);
}

// Damaged copies of the shipped font: each is refused with a message naming
// it, or (when the damage misses everything read) bakes; none reads past its data.
TEST(FontTest, DamagedFontsAreRefusedOrBake) {
  // Binary mode matters: newline translation would alter the font's bytes on some platforms.
  std::ifstream in(testing::kBoldFontFile, std::ios::binary);
  const std::string ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    std::string name;
    std::string bytes;
    const char* problem;  // nullptr: may bake
  };
  // The cuts keep the start of the file, so its table directory can still point at data beyond the
  // new end.
  std::vector<Case> cases{
      {"empty", "", "not a TrueType font"},
      {"directory only", ttf.substr(0, 200), "not a TrueType font"},
      {"cut to 20 KB", ttf.substr(0, 20000), "not a TrueType font"},
      {"cut to 200 KB", ttf.substr(0, 200000), "not a TrueType font"},
  };
  // With a fixed seed, mt19937 gives the same numbers on each run, so a failing case can be
  // repeated by its run number.
  std::mt19937 random(14);
  for (int n = 0; n < 24; ++n) {
    std::string flipped = ttf;
    // Runs 0 to 11 change few bytes and may miss what the baker reads; runs 12 to 23 spread 300
    // changes over the file.
    const int flips = n < 12 ? 4 : 300;
    // The value XORed in is 1 to 255, so each step changes its byte, though a second hit on the
    // same place can undo the first.
    for (int i = 0; i < flips; ++i)
      flipped[random() % flipped.size()] ^= static_cast<char>(1 + random() % 255);
    cases.push_back({std::to_string(flips) + " flipped bytes, run " + std::to_string(n),
                     std::move(flipped), nullptr});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Font::FromTtf(c.bytes, "fonts/Damaged.ttf");
      // A case with a named problem must not get this far; flipped bytes may.
      EXPECT_EQ(c.problem, nullptr) << "baked";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match at the start alone, so this tests the
      // prefix. It holds for the flipped cases too, whose reason is left open.
      EXPECT_EQ(message.rfind("font 'fonts/Damaged.ttf': ", 0), 0u) << message;
      if (c.problem) {
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
      }
    }
  }
}

TEST(TextLayoutTest, AnchorPlacesTheBlockAroundTheOrigin) {
  std::vector<GlyphQuad> glyphs;
  struct Case {
    TextAnchor anchor;
    float blockX, blockY;  // where (0, 0) lies in the block, 0..1
  } cases[] = {{TextAnchor::UpperLeft, 0, 1},
               {TextAnchor::MiddleCenter, 0.5f, 0.5f},
               {TextAnchor::LowerRight, 1, 0},
               {TextAnchor::UpperCenter, 0.5f, 1},
               {TextAnchor::MiddleLeft, 0, 0.5f}};
  for (const Case& c : cases) {
    TextBlock b = LayoutText(*testing::BoldFont(), "$1.23K\nMax", 20, c.anchor, glyphs);
    // Going the expected fraction of the size from the minimum corner must lead to (0, 0). For
    // LowerRight that is the full width across and no height up.
    Vector2 size = b.max - b.min;
    EXPECT_NEAR(b.min.x + size.x * c.blockX, 0, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(b.min.y + size.y * c.blockY, 0, 1e-3f) << static_cast<int>(c.anchor);
    // Two lines span one ascent to descent plus one line step, times the font size of 20.
    EXPECT_NEAR(size.y,
                20 * (testing::BoldFont()->Ascent() - testing::BoldFont()->Descent() +
                      testing::BoldFont()->LineHeight()),
                1e-3f);
    // "$1.23K" gives six and "Max" three; the line break gives none.
    EXPECT_EQ(glyphs.size(), 9u) << "one quad per visible character";
  }
}

TEST(TextLayoutTest, LinesAlignOnTheirOwnAndBlanksDrawNothing) {
  std::vector<GlyphQuad> glyphs;
  TextBlock b = LayoutText(*testing::BoldFont(), "WWWW\nW W", 10, TextAnchor::UpperRight, glyphs);
  // Quads 0 to 3 are the first line and 4 and 5 the second, whose space has no quad. The asserts
  // stop the test before the indexing below could run past the end.
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_NEAR(b.max.x, 0, 1e-4f);
  // The short second line ends at the right edge too.
  EXPECT_GT(glyphs[5].max.x, -0.5f);
  EXPECT_LT(glyphs[5].min.y, glyphs[0].min.y);
  // "W W" is narrower than "WWWW", so aligned right it must start well inside the block's left
  // edge.
  EXPECT_GT(glyphs[4].min.x, b.min.x + 1.0f);
}

TEST(TextLayoutTest, BrokenUtf8ShowsAsQuestionMarks) {
  std::vector<GlyphQuad> broken, marks;
  // 0xC3 announces a second byte that 'z' cannot be, so it alone becomes '?' and 'z' survives.
  // 0xFF can start no sequence.
  LayoutText(*testing::BoldFont(), "a\xC3z\xFF", 10, TextAnchor::LowerLeft, broken);
  LayoutText(*testing::BoldFont(), "a?z?", 10, TextAnchor::LowerLeft, marks);
  ASSERT_EQ(broken.size(), marks.size());
  // Equal corners mean that the same boxes and advances were used up to each glyph.
  for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(broken[i].min, marks[i].min);
}

// From the camera the text's transform looks at, "$12" must read left to
// right, upright, as world quads behind the scene.
TEST(TextMeshTest, FacesWhereItsTransformFacesAndReadsForwards) {
  World world;
  auto device = std::make_unique<HeadlessRenderDevice>(LUMP_SOURCE_DIR "/assets/shaders");
  // Ownership moves to the render system on the next line, so this reference is what the test
  // reads the recorded quads through.
  HeadlessRenderDevice& headless = *device;
  RenderSystem& render = world.Install(std::make_unique<RenderSystem>(world, std::move(device)));
  GameObject& cameraObject = world.CreateGameObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({3, 4, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  GameObject& label = world.CreateGameObject("Label");
  TextMesh& text = label.AddComponent<TextMesh>();
  text.SetFont(testing::BoldFont());
  text.SetText("$12");
  label.transform().SetPosition({0, 1, 0});
  // Both objects are in place before either turns, since each direction depends on both positions.
  label.transform().LookAt(cameraObject.transform());
  cameraObject.transform().LookAt(label.transform());

  render.Render();
  ASSERT_EQ(headless.QuadBatches().size(), 1u);
  EXPECT_EQ(headless.QuadBatches()[0].space, QuadSpace::World);
  EXPECT_EQ(headless.QuadBatches()[0].texture, testing::BoldFont()->Atlas().get());
  const std::vector<QuadVertex>& v = headless.QuadVertices();
  // Three glyphs of four vertices. Vertices 0, 4 and 8 are the bottom left corners of '$', '1' and
  // '2'; 1 is the bottom right and 3 the top left of '$'.
  ASSERT_EQ(v.size(), 12u);
  auto screen = [&](int vertex) { return camera.WorldToScreenPoint(v[vertex].position); };
  EXPECT_LT(screen(0).x, screen(4).x);
  EXPECT_LT(screen(4).x, screen(8).x);
  EXPECT_LT(screen(0).y, screen(3).y) << "upright: the glyph's top is higher on screen";
  EXPECT_LT(screen(0).x, screen(1).x) << "not mirrored";
  // Vertex 9 is the bottom right of '2', so the mean is the middle of the visible text. The 40
  // pixels allow for glyph boxes that do not fill their advances, by which the text is centred.
  EXPECT_NEAR((screen(0).x + screen(9).x) / 2, render.ScreenWidth() / 2.0f, 40)
      << "centred on its transform";

  // At zero opacity the text is left out before sorting, so no vertices exist and no batch is
  // sent.
  text.SetAlpha(0);
  render.Render();
  EXPECT_TRUE(headless.QuadBatches().empty()) << "invisible text costs no draw";
}

}  // namespace
}  // namespace lump
