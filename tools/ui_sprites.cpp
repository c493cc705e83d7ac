#include "tools/ui_sprites.h"

#include <cmath>

#include "tools/sprite_canvas.h"

namespace lump::sprites {

namespace {

constexpr Color Hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

const Color kWhite = Hex(0xFFFFFF);
const Color kShadow = Hex(0x000000, 0.22f);

struct ButtonColors {
  Color top, bottom, lip;
};

// A chunky rounded button: a darker lip under a lighter face with a soft
// highlight along its top, the look of a pressable toy key.
Image Button(int w, int h, float radius, ButtonColors c) {
  SpriteCanvas canvas(w, h);
  const float lip = h * 0.06f;
  canvas.Fill(RoundedBox({0, lip}, {float(w), float(h)}, radius), c.lip);
  canvas.FillVertical(RoundedBox({0, 0}, {float(w), h - lip}, radius), 0, c.top, h - lip, c.bottom);
  canvas.Fill(RoundedBox({radius * 0.6f, h * 0.025f}, {w - radius * 0.6f, h * 0.07f}, h * 0.022f),
              Hex(0xFFFFFF, 0.3f));
  return canvas.Pixels();
}

// A white glyph with a soft shadow under it.
Image Icon(int size, const Shape& glyph) {
  SpriteCanvas canvas(size, size);
  canvas.Fill([glyph](Point p) { return glyph({p.x, p.y - 4}) - 1; }, kShadow);
  canvas.Fill(glyph, kWhite);
  return canvas.Pixels();
}

Shape SizeGlyph() {
  Shape s = Circle({50, 50}, 24);
  // Four arrowheads pointing out from the corners.
  s = Union(s, Triangle({6, 6}, {30, 10}, {10, 30}));
  s = Union(s, Triangle({94, 6}, {70, 10}, {90, 30}));
  s = Union(s, Triangle({6, 94}, {30, 90}, {10, 70}));
  return Union(s, Triangle({94, 94}, {70, 90}, {90, 70}));
}

Shape Person(float x, float y, float k) {
  return Union(Circle({x, y}, 11 * k),
               RoundedBox({x - 17 * k, y + 15 * k}, {x + 17 * k, y + 48 * k}, 14 * k));
}

// One figure and a plus: room for more.
Shape CapacityGlyph() {
  const Shape plus = Union(RoundedBox({70, 8}, {84, 44}, 4), RoundedBox({59, 19}, {95, 33}, 4));
  return Union(Person(40, 30, 1.25f), plus);
}

Shape IncomeGlyph() {
  Shape s = RoundedBox({18, 76}, {82, 94}, 9);
  s = Union(s, RoundedBox({18, 54}, {82, 72}, 9));
  return Union(s, Union(Triangle({50, 4}, {80, 36}, {20, 36}), RoundedBox({40, 30}, {60, 50}, 3)));
}

Shape NextGlyph() {
  const Shape a =
      Subtract(Triangle({12, 12}, {56, 50}, {12, 88}), Triangle({12, 36}, {32, 50}, {12, 64}));
  const Shape b =
      Subtract(Triangle({44, 12}, {88, 50}, {44, 88}), Triangle({44, 36}, {64, 50}, {44, 64}));
  return Union(a, b);
}

Image Coin() {
  SpriteCanvas canvas(96, 96);
  canvas.Fill(Circle({48, 50}, 45), Hex(0xD98A00));
  canvas.FillVertical(Circle({48, 46}, 45), 0, Hex(0xFFE27A), 92, Hex(0xFFB300));
  canvas.Fill(RingArc({48, 46}, 33, 5, -180, 180), Hex(0xE09A00, 0.55f));
  return canvas.Pixels();
}

Image BankNote() {
  SpriteCanvas canvas(128, 72);
  canvas.Fill(RoundedBox({0, 0}, {128, 72}, 10), Hex(0x2E8B3D));
  canvas.FillVertical(RoundedBox({6, 6}, {122, 66}, 6), 6, Hex(0x8FE29A), 66, Hex(0x4CC35A));
  canvas.Fill(Circle({64, 36}, 17), Hex(0x2E8B3D));
  canvas.Fill(Circle({64, 36}, 11), Hex(0xB8F0BF));
  canvas.Fill(Circle({22, 36}, 6), Hex(0x2E8B3D, 0.6f));
  canvas.Fill(Circle({106, 36}, 6), Hex(0x2E8B3D, 0.6f));
  return canvas.Pixels();
}

Image Panel(int w, int h) {
  SpriteCanvas canvas(w, h);
  canvas.Fill(RoundedBox({0, 0}, {float(w), float(h)}, h / 2.0f), Hex(0x1B2340, 0.55f));
  return canvas.Pixels();
}

Image RetryButton() {
  SpriteCanvas canvas(128, 128);
  canvas.Fill(Circle({64, 68}, 60), Hex(0x000000, 0.18f));
  canvas.FillVertical(Circle({64, 62}, 60), 2, Hex(0xFFFFFF), 122, Hex(0xE8ECF2));
  const Color orange = Hex(0xFF8A1F);
  canvas.Fill(RingArc({64, 62}, 30, 13, -40, 230), orange);
  // The arrowhead on the arc's open end at -40 degrees, pointing along the turn.
  canvas.Fill(Triangle({74, 26}, {102, 30}, {82, 56}), orange);
  return canvas.Pixels();
}

// A thick straight stroke from `a` to `b`, as two triangles.
Shape Stroke(Point a, Point b, float width) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  const Point n{-dy / len * width / 2, dx / len * width / 2};
  const Point p0{a.x + n.x, a.y + n.y}, p1{b.x + n.x, b.y + n.y};
  const Point p2{b.x - n.x, b.y - n.y}, p3{a.x - n.x, a.y - n.y};
  return Union(Triangle(p0, p1, p2), Triangle(p0, p2, p3));
}

// The sound switch: a speaker with its waves, or struck through when muted.
Image SoundButton(bool on) {
  SpriteCanvas canvas(128, 128);
  canvas.Fill(Circle({64, 68}, 60), Hex(0x000000, 0.18f));
  canvas.FillVertical(Circle({64, 62}, 60), 2, Hex(0xFFFFFF), 122, Hex(0xE8ECF2));
  const Color ink = on ? Hex(0xFF8A1F) : Hex(0x9AA1AD);
  canvas.Fill(Union(RoundedBox({30, 48}, {50, 76}, 4), Triangle({40, 62}, {68, 30}, {68, 94})),
              ink);
  if (on) {
    canvas.Fill(RingArc({62, 62}, 16, 8, -45, 45), ink);
    canvas.Fill(RingArc({62, 62}, 32, 8, -45, 45), ink);
  } else {
    canvas.Fill(Stroke({30, 30}, {98, 94}, 16), Hex(0xFFFFFF));
    canvas.Fill(Stroke({34, 34}, {94, 90}, 9), Hex(0xE8453C));
  }
  return canvas.Pixels();
}

// A result badge: a wide rounded plate with a white rim.
Image Badge(ButtonColors c) {
  const int w = 800, h = 260;
  SpriteCanvas canvas(w, h);
  canvas.Fill(RoundedBox({0, 14}, {float(w), float(h)}, 70), Hex(0x000000, 0.2f));
  canvas.Fill(RoundedBox({0, 0}, {float(w), h - 14.0f}, 70), kWhite);
  canvas.Fill(RoundedBox({12, 12 + 12}, {w - 12.0f, h - 26.0f}, 58), c.lip);
  canvas.FillVertical(RoundedBox({12, 12}, {w - 12.0f, h - 38.0f}, 58), 12, c.top, h - 38.0f,
                      c.bottom);
  canvas.Fill(RoundedBox({60, 24}, {w - 60.0f, 70}, 23), Hex(0xFFFFFF, 0.25f));
  return canvas.Pixels();
}

// The onboarding hand: a pointing finger over a fist, white with a dark rim so it reads
// on the grass and on the crowd alike; the fingertip is at the top centre.
Image Hand() {
  SpriteCanvas canvas(160, 200);
  // Canvas rows run downwards: the fingertip is at y 8.
  const Shape finger = RoundedBox({62, 8}, {98, 112}, 18);
  const Shape fist = Union(RoundedBox({36, 90}, {132, 192}, 34),
                           RoundedBox({100, 108}, {146, 144}, 18));  // the thumb
  const Shape hand = Union(finger, fist);
  canvas.Fill(Grow(hand, 7), Hex(0x1B2340, 0.85f));
  canvas.FillVertical(hand, 8, Hex(0xFFFFFF), 192, Hex(0xE8ECF2));
  canvas.Fill(RoundedBox({70, 18}, {90, 50}, 9), Hex(0xFFD6C0));  // the nail
  return canvas.Pixels();
}

// The arrow at the screen's edge that points to the income area, turned by `degrees`
// counter-clockwise from pointing right (UI does not turn, so each direction is drawn).
Image EdgeArrow(float degrees) {
  // Canvas rows run downwards, so counter-clockwise on screen is clockwise here.
  const float a = -degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  const auto turn = [&](Point p) {
    const float x = p.x - 64, y = p.y - 64;
    return Point{64 + x * c - y * s, 64 + x * s + y * c};
  };
  const Shape arrow = Union(Triangle(turn({62, 14}), turn({118, 64}), turn({62, 114})),
                            Union(Triangle(turn({14, 46}), turn({70, 46}), turn({70, 82})),
                                  Triangle(turn({14, 46}), turn({70, 82}), turn({14, 82}))));
  SpriteCanvas canvas(128, 128);
  canvas.Fill(Grow(arrow, 6), kWhite);
  canvas.FillVertical(arrow, 8, Hex(0xFFDD55), 120, Hex(0xFFAA00));
  return canvas.Pixels();
}

// The HUD's bar toward the next level: a dark track and the gold fill laid over it.
Image BarTrack(int w, int h) {
  SpriteCanvas canvas(w, h);
  canvas.Fill(RoundedBox({0, 0}, {float(w), float(h)}, h / 2.0f), Hex(0x1B2340, 0.6f));
  return canvas.Pixels();
}

Image BarFill(int w, int h) {
  SpriteCanvas canvas(w, h);
  canvas.FillVertical(RoundedBox({0, 0}, {float(w), float(h)}, h / 2.0f), 0, Hex(0xFFDD55), h,
                      Hex(0xFFAA00));
  return canvas.Pixels();
}

}  // namespace

std::vector<NamedSprite> MakeUiSprites() {
  const ButtonColors green{Hex(0x6BE878), Hex(0x2DBA4B), Hex(0x1C8A35)};
  const ButtonColors gold{Hex(0xFFDD55), Hex(0xFFAA00), Hex(0xCC7A00)};
  const ButtonColors grey{Hex(0xCDD2DA), Hex(0xA9AFBA), Hex(0x7E8591)};
  const ButtonColors red{Hex(0xFF7A6E), Hex(0xE8453C), Hex(0xB02A24)};
  return {
      {"ShopButtonActive", Button(240, 300, 40, green)},
      {"ShopButtonNextActive", Button(240, 300, 40, gold)},
      {"ShopButtonInactive", Button(240, 300, 40, grey)},
      {"IconSize", Icon(100, SizeGlyph())},
      {"IconCapacity", Icon(100, CapacityGlyph())},
      {"IconIncome", Icon(100, IncomeGlyph())},
      {"IconNext", Icon(100, NextGlyph())},
      {"Coin", Coin()},
      {"BankNote", BankNote()},
      {"MoneyPanel", Panel(600, 140)},
      {"RetryButton", RetryButton()},
      {"SoundOn", SoundButton(true)},
      {"SoundOff", SoundButton(false)},
      {"BadgeCompleted", Badge(gold)},
      {"BadgeFailed", Badge(red)},
      {"Hand", Hand()},
      {"EdgeArrowE", EdgeArrow(0)},
      {"EdgeArrowNE", EdgeArrow(45)},
      {"EdgeArrowN", EdgeArrow(90)},
      {"EdgeArrowNW", EdgeArrow(135)},
      {"EdgeArrowW", EdgeArrow(180)},
      {"EdgeArrowSW", EdgeArrow(225)},
      {"EdgeArrowS", EdgeArrow(270)},
      {"EdgeArrowSE", EdgeArrow(315)},
      {"BarTrack", BarTrack(520, 48)},
      {"BarFill", BarFill(520, 48)},
  };
}

}  // namespace lump::sprites
