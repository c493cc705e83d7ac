#pragma once
// The published easing curves: each maps progress t in [0, 1] to eased
// progress, 0 at 0 and 1 at 1 (Back and Elastic overshoot in between).

#include "platform/core/field.h"

namespace lump {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when it is given no ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

inline const EnumInfo::Name kEaseNames[] = {
    {"Linear", 0},      {"InSine", 1},     {"OutSine", 2},      {"InOutSine", 3},
    {"InQuad", 4},      {"OutQuad", 5},    {"InOutQuad", 6},    {"InCubic", 7},
    {"OutCubic", 8},    {"InOutCubic", 9}, {"InQuart", 10},     {"OutQuart", 11},
    {"InOutQuart", 12}, {"InQuint", 13},   {"OutQuint", 14},    {"InOutQuint", 15},
    {"InExpo", 16},     {"OutExpo", 17},   {"InOutExpo", 18},   {"InCirc", 19},
    {"OutCirc", 20},    {"InOutCirc", 21}, {"InBack", 22},      {"OutBack", 23},
    {"InOutBack", 24},  {"InElastic", 25}, {"OutElastic", 26},  {"InOutElastic", 27},
    {"InBounce", 28},   {"OutBounce", 29}, {"InOutBounce", 30},
};
template <>
struct EnumNames<Ease> {
  static constexpr auto& names = kEaseNames;
};

}  // namespace lump
