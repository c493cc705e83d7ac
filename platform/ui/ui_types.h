#pragma once
// Makes the UI loadable from prefab and asset files: Canvas, RectTransform,
// SafeArea, CanvasGroup, UiImage, RawImage, Text, Button and Slider, the 3D
// TextMesh; .ttf fonts and JSON files of type "Sprite". See docs/ui.md.

namespace lump {

class ComponentRegistry;

void RegisterUiTypes(ComponentRegistry& registry);

}  // namespace lump
