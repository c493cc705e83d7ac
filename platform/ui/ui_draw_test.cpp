// What the UI hands the render device, seen through the headless device.

#include <gtest/gtest.h>

#include "platform/render/bold_font_for_tests.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_test_support.h"

namespace lump {
namespace {

// Gives each test a fresh world and reads back what the device recorded. Draw has to run before
// Vertex, which looks at the latest render.
struct UiDrawTest : ::testing::Test {
  testing::UiWorld w;

  // Anchored to the centre of its parent, so `position` is an offset from there in canvas units.
  // With no sprite set, the quad has a null texture.
  UiImage& AddImage(const std::string& name, Vector2 position, Transform* parent = nullptr) {
    return w.Element(name, {0.5f, 0.5f}, position, {100, 100}, parent)
        .gameObject()
        .AddComponent<UiImage>();
  }
  const std::vector<HeadlessRenderDevice::QuadRecord>& Draw() {
    w.render.Render();
    return w.device.QuadBatches();
  }
  // A quad takes four vertices: the first is its bottom-left corner and the third its top-right.
  const QuadVertex& Vertex(int i) { return w.device.QuadVertices()[static_cast<size_t>(i)]; }
};

TEST_F(UiDrawTest, GroupsMultiplyTheirOpacityIntoEverythingBelow) {
  RectTransform& panel = w.Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  RectTransform& inner = w.Element("Inner", {0.5f, 0.5f}, {0, 0}, {200, 200}, &panel.transform());
  inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  UiImage& image = AddImage("UiImage", {0, 0}, &inner.transform());
  image.SetColor({1, 0, 0, 0.8f});

  ASSERT_EQ(Draw().size(), 1u);
  EXPECT_EQ(Draw()[0].space, QuadSpace::Screen);
  // The image's own 0.8 times 0.5 from each of the two groups.
  EXPECT_NEAR(Vertex(0).color.a, 0.2f, 1e-6f);
  EXPECT_EQ(Vertex(0).color.r, 1.0f);
  // The centre is (270, 480), so the quad reaches 25 pixels to each side of it.
  EXPECT_EQ(Vertex(0).position, (Vector3{245, 455, 0})) << "100 units are 50 pixels";
  EXPECT_EQ(Vertex(2).position, (Vector3{295, 505, 0}));

  panel.gameObject().GetComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_TRUE(Draw().empty()) << "nothing under a transparent group is drawn";
}

TEST_F(UiDrawTest, DrawsInHierarchyOrderAndBatchesRunsOfOneTexture) {
  UiImage& back = AddImage("Back", {0, 0});
  AddImage("Front", {20, 0}, &back.transform());
  RectTransform& label = w.Element("Label", {0.5f, 0.5f}, {0, 0}, {600, 100});
  Text& text = label.gameObject().AddComponent<Text>();
  text.SetFont(testing::BoldFont());
  text.SetText("$1.23K");
  // Has the same null texture as the first two images, but the label comes between them. Joining
  // their batch would draw it before the label, so a third batch is needed.
  AddImage("Badge", {0, 300});

  const auto& batches = Draw();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].texture, nullptr);
  EXPECT_EQ(batches[0].vertexCount, 8) << "the two plain images, parent first";
  // 20 units to the right are 10 pixels.
  EXPECT_EQ(Vertex(4).position.x - Vertex(0).position.x, 10) << "the child came second";
  EXPECT_EQ(batches[1].texture, testing::BoldFont()->Atlas().get());
  EXPECT_EQ(batches[1].vertexCount, 6 * 4) << "one quad per character";
  EXPECT_EQ(batches[2].texture, nullptr);
  // Centred in its rectangle: the glyphs straddle the screen's middle.
  float left = Vertex(8).position.x, right = Vertex(8 + 5 * 4 + 2).position.x;
  // Vertex 8 follows the two image quads and starts the first glyph; vertex 30 is the top-right of
  // the sixth and last.
  EXPECT_NEAR((left + right) / 2, 270, 3);
  EXPECT_EQ(w.render.Device().Stats().quads, 2 + 6 + 1);
}

TEST_F(UiDrawTest, CanvasesDrawAndStackBySortingOrder) {
  UiImage& onTop = AddImage("OnTop", {0, 0});
  GameObject& backObject = w.world.CreateGameObject("Back canvas");
  Canvas& back = backObject.AddComponent<Canvas>();
  // This canvas is created second, so drawing it first shows that the sorting order decides, not
  // the order of creation.
  back.SetSortingOrder(-1);
  UiImage& below = AddImage("Below", {0, 0}, &backObject.transform());
  below.SetColor(Color::Blue());

  Draw();
  EXPECT_EQ(Vertex(0).color, Color::Blue()) << "the lower sorting order draws first";
  std::vector<Graphic*> hits;
  w.ui.RaycastAll({270, 480}, hits);
  ASSERT_EQ(hits.size(), 2u);
  // Hits come front to back, the reverse of the drawing order.
  EXPECT_EQ(hits[0], &onTop);
}

TEST_F(UiDrawTest, ButtonLookTintsItsImage) {
  UiImage& image = AddImage("Button", {0, 0});
  image.SetColor({0.5f, 1, 1, 1});
  // The test never calls RefreshLook, so the disabled tint has to reach the image by the time it
  // is drawn. It multiplies the image's own colour: red is 0.5 times 0.78, or 0.39.
  image.gameObject().AddComponent<Button>().SetInteractable(false);
  Draw();
  EXPECT_NEAR(Vertex(0).color.r, 0.5f * 0.78f, 1e-6f);
  EXPECT_NEAR(Vertex(0).color.a, 0.5f, 1e-6f) << "disabled: half transparent";
}

}  // namespace
}  // namespace lump
