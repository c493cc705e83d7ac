#include "game_flow/ui_manager.h"

#include "platform/core/world.h"

namespace lump {

void UIManager::Awake() {
  Initialize();
  _retryFlagWatcher = FlagWatcher(false, true);
  if (_retryButton)
    _retryButton->OnClick().Add([self = Ref<UIManager>(this)] {
      if (self) self->_isClickedRetryButton = true;
    });
}

void UIManager::FixedUpdate() {
  _retryFlagWatcher.Watch(_isClickedRetryButton);
  if (_retryFlagWatcher.IsFlagged()) _isClickedRetryButton = false;
}

void UIManager::Initialize() {
  if (_completedLevelAnimation) _completedLevelAnimation->Init();
  if (_failedLevelAnimation) _failedLevelAnimation->Init();
}

Routine UIManager::CompletedLevel() {
  if (_completedLevelAnimation) _completedLevelAnimation->BeginAnimation();
  co_await WaitForSeconds{_keepCompletedLevelDuration};
}

Routine UIManager::FailedLevel() {
  if (_failedLevelAnimation) _failedLevelAnimation->BeginAnimation();
  co_await WaitForSeconds{_keepFailedLevelDuration};
}

}  // namespace lump
