#include "platform/ui/ui_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/resource_store.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace lump {
namespace {

class UiTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = std::filesystem::path(::testing::TempDir()) /
            ("lump_ui_types_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "ui");
    WritePng({4, 2, std::vector<uint8_t>(4 * 2 * 4, 255)}, (_root / "ui/Sheet.png").string());
    std::filesystem::create_directories(_root / "fonts");
    std::filesystem::copy_file(LUMP_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf",
                               _root / "fonts/Bold.ttf");
    Write("ui/Left.json", R"({"type": "Sprite", "texture": "ui/Sheet.png", "rect": [0, 0, 2, 2]})");
    RegisterRenderTypes(_registry);
    RegisterUiTypes(_registry);
    _store = &_world.Install(std::make_unique<ResourceStore>(_world, _root.string(), _registry));
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(_root / path, std::ios::binary) << bytes;
  }
  std::string AssetError(const std::string& path) {
    try {
      _store->LoadAsset(path);
    } catch (const lump::AssetError& e) {
      return e.what();
    }
    return "no error";
  }

  std::filesystem::path _root;
  ComponentRegistry _registry;
  World _world;
  ResourceStore* _store = nullptr;
};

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
  GameObject& copy = _world.Instantiate(_store->LoadTemplate("ShopButton"));
  UiImage* image = copy.GetComponent<UiImage>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->Uv().max, (Vector2{0.5f, 1}));
  EXPECT_EQ(image->GetColor().a, 128 / 255.0f);
  EXPECT_EQ(copy.GetComponent<Button>()->TargetGraphic(), image) << "moved into the copy";
  Text* price = copy.transform().Find("Price")->gameObject().GetComponent<Text>();
  EXPECT_EQ(price->GetText(), "$1.23K");
  EXPECT_EQ(price->Alignment(), TextAnchor::MiddleRight);
  EXPECT_FALSE(price->RaycastTarget());
  TextMesh* count = copy.transform().Find("Count")->gameObject().GetComponent<TextMesh>();
  EXPECT_EQ(count->GetFont(), price->GetFont()) << "one font asset, loaded once";
  EXPECT_EQ(count->GetText(), "9/10");
}

TEST_F(UiTypesTest, BrokenSpritesAndFontsAreErrorsNamingTheFile) {
  Write("ui/NoTexture.json", R"({"type": "Sprite"})");
  Write("ui/Missing.json", R"({"type": "Sprite", "texture": "ui/Gone.png"})");
  Write("ui/Outside.json",
        R"({"type": "Sprite", "texture": "ui/Sheet.png", "rect": [2, 0, 4, 2]})");
  Write("ui/BadRect.json", R"({"type": "Sprite", "texture": "ui/Sheet.png", "rect": [0, 0]})");
  Write("ui/Extra.json", R"({"type": "Sprite", "texture": "ui/Sheet.png", "border": 2})");
  Write("fonts/Broken.ttf", "not a font");
  EXPECT_EQ(AssetError("ui/NoTexture.json"),
            "ui/NoTexture.json: field 'texture': expected the path of a texture");
  EXPECT_EQ(AssetError("ui/Missing.json").rfind("ui/Missing.json: field 'texture': ", 0), 0u)
      << AssetError("ui/Missing.json");
  EXPECT_EQ(AssetError("ui/Outside.json"),
            "ui/Outside.json: field 'rect': sprite rect [2.000000, 0.000000, 4.000000, "
            "2.000000] is empty or outside its 4x2 texture");
  EXPECT_EQ(AssetError("ui/BadRect.json"),
            "ui/BadRect.json: field 'rect': expected [x, y, width, height] in pixels, got [0,0]");
  EXPECT_EQ(AssetError("ui/Extra.json"), "ui/Extra.json: unknown field 'border'");
  EXPECT_EQ(AssetError("fonts/Broken.ttf"), "font 'fonts/Broken.ttf': not a TrueType font");
}

}  // namespace
}  // namespace lump
