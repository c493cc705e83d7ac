#pragma once
// An edge detector for a flag sampled once per step: IsFlagged holds from
// one Watch to the next. With `isOnlyTrue` only rising edges count.

namespace lump {

class FlagWatcher {
 public:
  FlagWatcher(bool initialFlag, bool isOnlyTrue)
      : _prevFlag(initialFlag),
        _currentFlag(initialFlag),
        _isOnlyTrue(isOnlyTrue),
        _initialFlag(initialFlag) {}

  void Watch(bool newFlag) {
    _prevFlag = _currentFlag;
    _currentFlag = newFlag;
    const bool changed = newFlag != _prevFlag;
    _flagged = _isOnlyTrue ? newFlag && changed : changed;
  }
  // Sets the value without producing an edge.
  void SetValue(bool flag) {
    _prevFlag = _currentFlag = flag;
    _flagged = false;
  }
  void Init() { SetValue(_initialFlag); }

  bool IsFlagged() const { return _flagged; }
  bool CurrentFlag() const { return _currentFlag; }

 private:
  bool _prevFlag;
  bool _currentFlag;
  bool _flagged = false;
  bool _isOnlyTrue;
  bool _initialFlag;
};

}  // namespace lump
