#pragma once
// The play screen's level line: "LEVEL N" over a bar that fills with the
// balance toward the next level's price, and a short "LEVEL N" banner that
// pops at each level's start. Shows "hud: level N progress P" (P in percent
// of the next level's price, 0 to 100) on the status board. It also keeps
// the lump's catch count below the HUD (the play area's top edge).

#include "economy/purchasable_item_model.h"
#include "game_flow/level_base.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace lump {

class LevelHud final : public Behaviour {
  LUMP_COMPONENT(LevelHud)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_nextLevelModel", _nextLevelModel);
    v("_levelText", _levelText);
    v("_fillRect", _fillRect);
    v("_fillImage", _fillImage);
    v("_banner", _banner);
    v("_bannerGroup", _bannerGroup);
    v("_bannerText", _bannerText);
    v("_bannerDuration", _bannerDuration);
    v("_playArea", _playArea);
  }
  void FixedUpdate() override;
  void Update() override;

  int32_t LevelNumber() const { return _levelNumber; }
  int32_t ProgressPercent() const { return _progressPercent; }

 private:
  void OnLevelStarted(int32_t levelNumber);
  void ShowProgress(float progress);
  void ShowStatus();

  Ref<PurchasableItemModel> _nextLevelModel;
  Ref<Text> _levelText;
  Ref<RectTransform> _fillRect;  // anchored from the left; its right anchor is the progress
  Ref<RawImage> _fillImage;      // shows the same share of its texture, so the ends stay round
  Ref<GameObject> _banner;
  Ref<CanvasGroup> _bannerGroup;
  Ref<Text> _bannerText;
  float _bannerDuration = 1.6f;  // seconds
  Ref<RectTransform> _playArea;  // the screen between the HUD and the shop

  Ref<LevelBase> _level;  // the level the line was last set for
  int32_t _levelNumber = 0;
  int32_t _progressPercent = -1;
  double _bannerStartTime = -1e9;
};

}  // namespace lump
