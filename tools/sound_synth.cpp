#include "tools/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lump::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A buffer of float samples that notes are added into. Wrapping buffers add
// what runs past the end onto the start, for seamless loops.
struct Track {
  std::vector<double> s;
  bool wrap = false;

  explicit Track(double seconds, bool wrapAround = false)
      : s(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), wrap(wrapAround) {}
  void Add(long i, double v) {
    const long n = static_cast<long>(s.size());
    if (wrap) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) s[i] += v;
  }
};

// Deterministic white noise in [-1, 1].
struct Noise {
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
  }
};

double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Attack, then an exponential decay of `decay` seconds (to 1/e), ending at 0
// in a short release so no note ends in a click.
double Envelope(double t, double length, double attack, double decay) {
  if (t < 0 || t >= length) return 0;
  const double a = t < attack ? t / attack : 1.0;
  const double d = std::exp(-(t - std::min(t, attack)) / decay);
  const double release = std::min(1.0, (length - t) / 0.01);
  return a * d * release;
}

// An additive tone: partial k (1-based) at k * hz with weight w[k-1].
double Partials(double phase, const std::vector<double>& weights) {
  double v = 0;
  for (size_t k = 0; k < weights.size(); ++k) v += weights[k] * std::sin(phase * (k + 1));
  return v;
}

void Tone(Track& tr, double start, double length, double hz, double gain,
          const std::vector<double>& weights, double attack, double decay, double vibrato = 0) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(length * kRate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = hz * (1 + vibrato * std::sin(2 * kPi * 5.5 * t));
    phase += 2 * kPi * f / kRate;
    tr.Add(first + i, gain * Envelope(t, length, attack, decay) * Partials(phase, weights));
  }
}

// A pitch that glides from `from` to `to` Hz (exponentially) over the note.
void Sweep(Track& tr, double start, double length, double from, double to, double gain,
           double decay) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(length * kRate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * from * std::pow(to / from, t / length) / kRate;
    tr.Add(first + i, gain * Envelope(t, length, 0.002, decay) * std::sin(phase));
  }
}

// Noise through a one-pole filter: `brightness` 0 (dull) .. 1 (bright).
void Hiss(Track& tr, Noise& noise, double start, double length, double gain, double decay,
          double brightness) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(length * kRate);
  double low = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double n = noise.Next();
    low += (1 - brightness) * (n - low);
    const double v = brightness > 0.5 ? n - low : low;  // high-pass for bright, low-pass for dull
    tr.Add(first + i, gain * Envelope(t, length, 0.001, decay) * v);
  }
}

// Scales to a peak of `peak` (full scale 1) and quantises to 16 bits.
AudioClip Finish(const Track& tr, double peak) {
  double top = 1e-9;
  for (double v : tr.s) top = std::max(top, std::fabs(v));
  std::vector<int16_t> out(tr.s.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(tr.s[i] / top * peak * 32767.0));
  return AudioClip(1, kRate, std::move(out));
}

const std::vector<double> kSine{1};
const std::vector<double> kBell{1, 0, 0.35, 0, 0.12, 0.05};
const std::vector<double> kSoftSquare{1, 0, 0.3, 0, 0.12, 0, 0.05};
const std::vector<double> kBrass{1, 0.6, 0.45, 0.3, 0.2, 0.12, 0.07};
const std::vector<double> kTriangle{1, 0, -0.111, 0, 0.04};
const std::vector<double> kPad{1, 0.25, 0.1};

AudioClip CatchPop() {
  Track tr(0.16);
  Sweep(tr, 0, 0.14, 320, 980, 1.0, 0.05);
  Tone(tr, 0.01, 0.12, 1960, 0.15, kSine, 0.002, 0.03);
  return Finish(tr, 0.8);
}

AudioClip CashIn() {
  // Two coins landing, the second a little higher, over a soft register chime.
  Track tr(0.6);
  Noise noise{0x5eed1234u};
  const std::vector<double> coin{1, 0, 0, 0.5, 0, 0, 0.25};
  Tone(tr, 0.00, 0.35, Midi(88), 0.8, coin, 0.001, 0.08);
  Tone(tr, 0.07, 0.45, Midi(93), 0.9, coin, 0.001, 0.11);
  Tone(tr, 0.07, 0.50, Midi(81), 0.35, kBell, 0.003, 0.15);
  Hiss(tr, noise, 0.0, 0.03, 0.25, 0.008, 1.0);
  Hiss(tr, noise, 0.07, 0.03, 0.25, 0.008, 1.0);
  return Finish(tr, 0.8);
}

AudioClip Purchase() {
  // A quick rising arpeggio, C E G C, with a bell on the top note.
  Track tr(0.7);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    Tone(tr, 0.06 * i, 0.22, Midi(notes[i]), 0.6, kSoftSquare, 0.004, 0.09);
  Tone(tr, 0.18, 0.5, Midi(96), 0.35, kBell, 0.002, 0.14);
  return Finish(tr, 0.8);
}

AudioClip LevelComplete() {
  // A brass fanfare: G C E, then a held C major chord.
  Track tr(1.6);
  const double beat = 0.14;
  const int lead[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i)
    Tone(tr, beat * i, beat * 1.2, Midi(lead[i]), 0.55, kBrass, 0.01, 0.2);
  for (int note : {72, 76, 79, 84})
    Tone(tr, beat * 3, 1.15, Midi(note), 0.3, kBrass, 0.02, 0.6, 0.004);
  Tone(tr, beat * 3, 1.0, Midi(100), 0.08, kBell, 0.005, 0.3);
  return Finish(tr, 0.8);
}

AudioClip LevelFailed() {
  // "Wah wah wah waaah": four falling notes, the last one long and wavering.
  Track tr(1.9);
  const int notes[] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    const double length = i < 3 ? 0.3 : 0.85;
    Tone(tr, 0.32 * i, length, Midi(notes[i] - 12), 0.6, kTriangle, 0.02, i < 3 ? 0.25 : 0.6,
         i < 3 ? 0.0 : 0.012);
    Tone(tr, 0.32 * i, length, Midi(notes[i]), 0.2, kPad, 0.02, i < 3 ? 0.2 : 0.5);
  }
  return Finish(tr, 0.75);
}

AudioClip ButtonTap() {
  Track tr(0.06);
  Noise noise{0x7a9u};
  Tone(tr, 0, 0.05, 1760, 0.8, kSine, 0.001, 0.012);
  Hiss(tr, noise, 0, 0.012, 0.3, 0.003, 1.0);
  return Finish(tr, 0.6);
}

}  // namespace

AudioClip MakeMusicLoop() {
  constexpr double kBeat = 0.5;  // 120 beats a minute
  constexpr int kBars = 16;
  Track tr(kBars * 4 * kBeat, true);
  Noise noise{0xbadc0deu};
  // C  G  Am  F, each chord a bar: root, third, fifth as MIDI notes.
  const int chords[4][3] = {{48, 52, 55}, {43, 47, 50}, {45, 48, 52}, {41, 45, 48}};
  // A bouncy line over each bar in eighths (-1: rest), in the chord's scale.
  const int melodies[4][8] = {{72, -1, 76, 79, 76, -1, 74, 72},
                              {71, -1, 74, 79, 74, -1, 72, 71},
                              {72, -1, 76, 81, 79, -1, 76, 74},
                              {72, -1, 77, 81, 79, 77, 76, 74}};
  for (int bar = 0; bar < kBars; ++bar) {
    const int c = bar % 4;
    const double t0 = bar * 4 * kBeat;
    // Pad: the chord, an octave up, held the whole bar.
    for (int n : chords[c]) Tone(tr, t0, 4 * kBeat + 0.3, Midi(n + 12), 0.07, kPad, 0.25, 3.0);
    // Bass: root on every beat, octave on the offbeat eighths.
    for (int beat = 0; beat < 4; ++beat) {
      Tone(tr, t0 + beat * kBeat, 0.4, Midi(chords[c][0] - 12), 0.35, {1, 0.4, 0.15}, 0.005, 0.18);
      Tone(tr, t0 + beat * kBeat + kBeat / 2, 0.2, Midi(chords[c][0]), 0.15, {1, 0.3}, 0.005, 0.08);
    }
    // Melody in the second half of each four-bar phrase set, a bell-like lead.
    if (bar >= 4) {
      for (int e = 0; e < 8; ++e)
        if (melodies[c][e] >= 0)
          Tone(tr, t0 + e * kBeat / 2, 0.3, Midi(melodies[c][e]), 0.16, kBell, 0.004, 0.12);
    }
    // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
    for (int beat = 0; beat < 4; ++beat) {
      const double tb = t0 + beat * kBeat;
      if (beat % 2 == 0)
        Sweep(tr, tb, 0.25, 140, 45, 0.6, 0.09);
      else
        Hiss(tr, noise, tb, 0.2, 0.22, 0.05, 0.3);
      Hiss(tr, noise, tb, 0.05, 0.06, 0.012, 1.0);
      Hiss(tr, noise, tb + kBeat / 2, 0.05, 0.04, 0.01, 1.0);
    }
  }
  return Finish(tr, 0.7);
}

// Water thrown up and falling back: a dull thump, a bright spray, and the patter after.
AudioClip Splash() {
  Track tr(0.45);
  Noise noise{0x5a1a5417u};
  Sweep(tr, 0, 0.12, 220, 90, 0.6, 0.06);
  Hiss(tr, noise, 0.0, 0.25, 0.9, 0.08, 1.0);
  Hiss(tr, noise, 0.02, 0.4, 0.6, 0.15, 0.2);
  for (int i = 0; i < 5; ++i) Hiss(tr, noise, 0.12 + 0.05 * i, 0.04, 0.25, 0.015, 1.0);
  return Finish(tr, 0.7);
}

std::vector<NamedSound> MakeGameSounds() {
  std::vector<NamedSound> sounds;
  sounds.push_back({"CatchPop", CatchPop()});
  sounds.push_back({"CashIn", CashIn()});
  sounds.push_back({"Purchase", Purchase()});
  sounds.push_back({"LevelComplete", LevelComplete()});
  sounds.push_back({"LevelFailed", LevelFailed()});
  sounds.push_back({"ButtonTap", ButtonTap()});
  sounds.push_back({"Splash", Splash()});
  sounds.push_back({"Music", MakeMusicLoop()});
  return sounds;
}

}  // namespace lump::synth
