/*
 * Plays the result animations between levels and turns a click on the retry button into a flag
 * that the fixed step reads and clears.
 */
#include "game_flow/ui_manager.h"

#include "platform/core/world.h"

namespace lump {

void UIManager::Awake() {
  Initialize();
  _retryFlagWatcher = FlagWatcher(false, true);
  _retryClick = _retryButton->OnClick().Subscribe([this] { _isClickedRetryButton = true; });
}

void UIManager::FixedUpdate() {
  _retryFlagWatcher.Watch(_isClickedRetryButton);
  if (_retryFlagWatcher.IsFlagged()) _isClickedRetryButton = false;
}

void UIManager::Initialize() {
  _completedLevelAnimation->Init();
  _failedLevelAnimation->Init();
}

Routine UIManager::CompletedLevel() {
  _completedLevelAnimation->BeginAnimation();
  // The routine ends after this fixed wait, not when the animation reports its end, so the
  // duration decides how long the result stays up.
  co_await WaitForSeconds{_keepCompletedLevelDuration};
}

Routine UIManager::FailedLevel() {
  _failedLevelAnimation->BeginAnimation();
  co_await WaitForSeconds{_keepFailedLevelDuration};
}

}  // namespace lump
