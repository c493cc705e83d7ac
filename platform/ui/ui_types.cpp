/*
 * Registers the UI components under the shared registry, together with loaders for fonts and
 * sprites. The loaders turn bad input into an AssetError whose text leads back to the asset, and
 * to the field for a sprite. Loading a sprite also loads its texture through the same store.
 */
#include "platform/ui/ui_types.h"

#include <nlohmann/json.hpp>

#include "platform/assets/resource_store.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace lump {
namespace {

using Json = nlohmann::ordered_json;

// Font parsing reports failure as a runtime_error, rethrown here as the error type that asset
// loading uses.
std::shared_ptr<Asset> LoadFont(const std::string& bytes, const std::string& path, ResourceStore&) {
  try {
    return Font::FromTtf(bytes, path);
  } catch (const std::runtime_error& e) {
    throw AssetError(e.what());
  }
}

// Checks the shape before any element is read, and the loop stops at the first value that isn't a
// number. The file gives a size, the result a far corner: [2, 0, 4, 2] becomes (2, 0) to (6, 2).
// Whether that fits the texture is left to the Sprite constructor.
Rect ReadSpriteRect(const Json& json, const std::string& path) {
  bool ok = json.is_array() && json.size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) ok = json[i].is_number();
  if (!ok)
    throw AssetError(path + ": field 'rect': expected [x, y, width, height] in pixels, got " +
                     json.dump());
  Vector2 min{json[0].get<float>(), json[1].get<float>()};
  return {min, min + Vector2{json[2].get<float>(), json[3].get<float>()}};
}

// {"type": "Sprite", "texture": "ui/Button.png", "rect": [x, y, width, height]}
std::shared_ptr<Asset> LoadSprite(const std::string& bytes, const std::string& path,
                                  ResourceStore& store) {
  Json json = Json::parse(bytes);  // the store has parsed it once already
  for (auto& [key, value] : json.items())
    if (key != "type" && key != "texture" && key != "rect")
      throw AssetError(path + ": unknown field '" + key + "'");
  if (!json.contains("texture") || !json["texture"].is_string())
    throw AssetError(path + ": field 'texture': expected the path of a texture");
  // The texture's own error names only the texture, so the sprite's path and field are put in
  // front to show which file refers to it.
  std::shared_ptr<Texture2D> texture;
  try {
    texture = store.Load<Texture2D>(json["texture"].get<std::string>());
  } catch (const AssetError& e) {
    throw AssetError(path + ": field 'texture': " + e.what());
  }
  // Without a rect the sprite is built from the texture alone.
  if (!json.contains("rect")) return std::make_shared<Sprite>(texture);
  try {
    return std::make_shared<Sprite>(texture, ReadSpriteRect(json["rect"], path));
  } catch (const std::invalid_argument& e) {
    throw AssetError(path + ": field 'rect': " + e.what());
  }
}

}  // namespace

void RegisterUiTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Canvas>();
  registry.RegisterComponent<RectTransform>();
  registry.RegisterComponent<SafeArea>();
  registry.RegisterComponent<CanvasGroup>();
  registry.RegisterComponent<UiImage>();
  registry.RegisterComponent<RawImage>();
  registry.RegisterComponent<Text>();
  registry.RegisterComponent<Button>();
  registry.RegisterComponent<Slider>();
  registry.RegisterComponent<TextMesh>();
  registry.RegisterExtensionLoader(".ttf", LoadFont);
  registry.RegisterJsonLoader("Sprite", LoadSprite);
}

}  // namespace lump
