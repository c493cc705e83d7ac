/*
 * Runs the registered UI types against real files in a temporary asset folder: one prefab that
 * uses sprites, a font and references together, and a set of broken assets. The fixture writes the
 * good files and fills the registry, then opens the store; each test adds its own JSON before
 * loading it. The broken cases compare message text, so rewording a loader's error means changing
 * the expectations here.
 */
#include "platform/ui/ui_types.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/assets_test_support.h"
#include "platform/render/bold_font_for_tests.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace lump {
namespace {

class UiTypesTest : public testing::AssetFolderTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.Path() / "ui");
    // A white sheet 4 pixels wide and 2 high, four bytes a pixel. The sprite and error cases below
    // depend on this size.
    WritePng({4, 2, std::vector<uint8_t>(4 * 2 * 4, 255)}, folder.File("ui/Sheet.png"));
    std::filesystem::create_directories(folder.Path() / "fonts");
    std::filesystem::copy_file(testing::kBoldFontFile, folder.Path() / "fonts/Bold.ttf");
    // The left half of the sheet, shared by the prefab test.
    Write("ui/Left.json", R"({"type": "Sprite", "texture": "ui/Sheet.png", "rect": [0, 0, 2, 2]})");
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    OpenStore();
  }
};

// Covers what must survive loading and instantiating: nested assets, enum names, colours in both
// notations and a reference between components.
TEST_F(UiTypesTest, UiPrefabsLoadWithSpritesFontsAndReferences) {
  Write("ShopButton.json", R"({ "name": "ShopButton", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 200] },
      { "type": "UiImage", "sprite": {"asset": "ui/Left.json"}, "color": "#FF000080" },
      { "type": "Button", "targetGraphic": {"ref": "#UiImage"}, "pressedColor": [0.5, 0.5, 0.5] } ],
    "children": [
      { "name": "Price", "components": [
        { "type": "Text", "text": "$1.23K", "font": {"asset": "fonts/Bold.ttf"}, "fontSize": 48,
          "alignment": "MiddleRight", "raycastTarget": false } ] },
      { "name": "Count", "components": [
        { "type": "TextMesh", "text": "9/10", "font": {"asset": "fonts/Bold.ttf"},
          "alignment": "LowerCenter" } ] } ] })");
  GameObject& copy = world.Instantiate(store->LoadTemplate("ShopButton"));
  UiImage* image = copy.GetComponent<UiImage>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  // The rect ends at pixel (2, 2) of a 4x2 sheet, so the uv ends at 2/4 and 2/2.
  EXPECT_EQ(image->GetSprite()->Uv().max, (Vector2{0.5f, 1}));
  // The last two hex digits of the colour are alpha: 80 is 128 of 255.
  EXPECT_EQ(image->GetColor().a, 128 / 255.0f);
  // The prefab's reference has to point at the copy's own image, not the template's.
  EXPECT_EQ(copy.GetComponent<Button>()->TargetGraphic(), image) << "moved into the copy";
  Text* price = copy.transform().Find("Price")->gameObject().GetComponent<Text>();
  EXPECT_EQ(price->GetText(), "$1.23K");
  EXPECT_EQ(price->Alignment(), TextAnchor::MiddleRight);
  EXPECT_FALSE(price->RaycastTarget());
  TextMesh* count = copy.transform().Find("Count")->gameObject().GetComponent<TextMesh>();
  // Compares pointers, so two equal fonts loaded separately would fail.
  EXPECT_EQ(count->GetFont(), price->GetFont()) << "one font asset, loaded once";
  EXPECT_EQ(count->GetText(), "9/10");
}

// Each file breaks one rule, so each message can be tied to one check.
TEST_F(UiTypesTest, BrokenSpritesAndFontsAreErrorsNamingTheFile) {
  Write("ui/NoTexture.json", R"({"type": "Sprite"})");
  Write("ui/Missing.json", R"({"type": "Sprite", "texture": "ui/Gone.png"})");
  // Starts at x 2 and is 4 wide, so it would end at 6 on a sheet only 4 wide.
  Write("ui/Outside.json",
        R"({"type": "Sprite", "texture": "ui/Sheet.png", "rect": [2, 0, 4, 2]})");
  Write("ui/BadRect.json", R"({"type": "Sprite", "texture": "ui/Sheet.png", "rect": [0, 0]})");
  Write("ui/Extra.json", R"({"type": "Sprite", "texture": "ui/Sheet.png", "border": 2})");
  Write("fonts/Broken.ttf", "not a font");
  EXPECT_EQ(AssetLoadError("ui/NoTexture.json"),
            "ui/NoTexture.json: field 'texture': expected the path of a texture");
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // alone. The rest of the message comes from loading the texture.
  EXPECT_EQ(AssetLoadError("ui/Missing.json").rfind("ui/Missing.json: field 'texture': ", 0), 0u)
      << AssetLoadError("ui/Missing.json");
  EXPECT_EQ(AssetLoadError("ui/Outside.json"),
            "ui/Outside.json: field 'rect': sprite rect [2.000000, 0.000000, 4.000000, "
            "2.000000] is empty or outside its 4x2 texture");
  EXPECT_EQ(AssetLoadError("ui/BadRect.json"),
            "ui/BadRect.json: field 'rect': expected [x, y, width, height] in pixels, got [0,0]");
  EXPECT_EQ(AssetLoadError("ui/Extra.json"), "ui/Extra.json: unknown field 'border'");
  EXPECT_EQ(AssetLoadError("fonts/Broken.ttf"),
            "font 'fonts/Broken.ttf': not a TrueType font (invalid stream operation)");
}

}  // namespace
}  // namespace lump
