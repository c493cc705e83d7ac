/*
 * Polls the game rather than being told of changes. FixedUpdate notices a new level, starts its
 * banner and turns the money balance into progress toward the next level's price, while Update
 * animates the banner and passes the player the top of the play area. Level number and percent are
 * kept so both can go out in one status line.
 */
#include "game/level_hud.h"

#include <algorithm>
#include <cstdio>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/main.h"
#include "platform/core/world.h"
#include "player/player.h"

namespace lump {

void LevelHud::FixedUpdate() {
  const Main* main = FindTagged<Main>(world(), SceneTags::kMain);
  const LevelManager* levels = world().FindObjectOfType<LevelManager>();
  if (!main || !levels) return;
  // Compared by object, so the first level found also counts as new. The index is zero-based, the
  // label starts at 1.
  if (LevelBase* level = levels->CurrentLevel(); level && level != _level.Get()) {
    _level = level;
    OnLevelStarted(levels->CurrentLevelIndex() + 1);
  }
  const auto record = main->ServiceLocator().Resolve<SaveData>();
  const PurchasableItemModel* next = _nextLevelModel.Get();
  // A price of zero or less would make the division meaningless; the bar then keeps its last
  // state.
  if (!record || !next || next->CurrentPrice() <= 0) return;
  ShowProgress(static_cast<float>(record->MoneyBalance) / static_cast<float>(next->CurrentPrice()));
}

void LevelHud::OnLevelStarted(int32_t levelNumber) {
  _levelNumber = levelNumber;
  char label[32];
  std::snprintf(label, sizeof label, "LEVEL %d", static_cast<int>(levelNumber));
  if (_levelText) _levelText->SetText(label);
  if (_bannerText) _bannerText->SetText(label);
  if (_banner) _banner->SetActive(true);
  _bannerStartTime = world().Time().FixedTime();
  ShowStatus();
}

void LevelHud::ShowProgress(float progress) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  if (RectTransform* fill = _fillRect.Get()) fill->SetAnchorMax({progress, 1});
  if (RawImage* image = _fillImage.Get()) {
    // The texture is cut to the same fraction as the rect, so the fill is revealed rather than
    // squashed.
    image->SetUvRect({0, 0, progress, 1});
    image->SetEnabled(progress > 0);
  }
  // Truncated, so 100 shows only when the price is fully covered: 199 of 200 gives 99.
  const auto percent = static_cast<int32_t>(progress * 100);
  if (percent == _progressPercent) return;
  _progressPercent = percent;
  ShowStatus();
}

// The banner pops in, holds and fades out over its duration, then hides.
void LevelHud::Update() {
  Player* player = FindTagged<Player>(world(), SceneTags::kPlayer);
  // Done ahead of the banner's early returns, so it goes on after the banner has hidden.
  if (player && _playArea) player->SetCatchCountScreenTop(_playArea->ScreenRect().max.y);
  GameObject* banner = _banner.Get();
  if (!banner || !banner->ActiveSelf()) return;
  const float t = static_cast<float>((world().Time().GameTime() - _bannerStartTime) /
                                     std::max(_bannerDuration, 1e-3f));
  if (t >= 1) {
    banner->SetActive(false);
    return;
  }
  // Scale falls from 1.35 to 1 in the first sixth. Alpha rises over the first eighth and falls
  // over the last quarter: at t = 0.05 and at t = 0.9 it is 0.4.
  const float pop = 1 + 0.35f * std::max(0.0f, 1 - t * 6);
  banner->transform().SetLocalScale({pop, pop, 1});
  if (CanvasGroup* group = _bannerGroup.Get())
    group->SetAlpha(std::min({1.0f, t * 8, (1 - t) * 4}));
}

void LevelHud::ShowStatus() {
  char line[64];
  std::snprintf(line, sizeof line, "level %d progress %d", static_cast<int>(_levelNumber),
                static_cast<int>(std::max(_progressPercent, 0)));
  world().Status().Set("hud", line);
}

}  // namespace lump
