// The sounds that loop: the music of the menu and the collection, the wheel's hum, the clay
// under the fingers and the kiln's roar. Each ends where it begins, so it repeats without a
// seam: tones are whole cycles of the loop, notes that run past the end wrap round to the
// start, and noise is cross-faded from the end into the beginning.
#include <array>

#include "tools/Sound.h"

namespace assetgen {
namespace {

// A sine by rotation: a few multiplications a sample instead of a sin call. Double precision
// keeps it on its circle for the length of any loop here.
class Sine {
 public:
  explicit Sine(float hz, float phase = 0)
      : c_(std::cos(double(kTau) * hz / kSampleRate)), s_(std::sin(double(kTau) * hz / kSampleRate)), x_(std::cos(double(phase))),
        y_(std::sin(double(phase))) {}
  float Next() {
    const double x = x_ * c_ - y_ * s_;
    y_ = x_ * s_ + y_ * c_;
    x_ = x;
    return float(y_);
  }

 private:
  double c_, s_, x_, y_;
};

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12); }

// Adds `value` at sample `i` of a loop, wrapping past the end.
void AddWrapped(std::vector<float>& loop, size_t i, float value) { loop[i % loop.size()] += value; }

// Scales to a peak of `peak`.
Sound Normalised(std::vector<float> samples, float peak) {
  float highest = 0;
  for (const float s : samples) highest = std::max(highest, std::abs(s));
  if (highest > 0)
    for (float& s : samples) s *= peak / highest;
  return {std::move(samples)};
}

// Noise made `length` + a cross-fade long becomes a loop of `length`: its first samples fade
// from the extra tail into the beginning, with equal power since the two are unrelated.
std::vector<float> CrossFaded(std::vector<float> noise, size_t length) {
  const size_t fade = noise.size() - length;
  for (size_t i = 0; i < fade; ++i) {
    const float t = (float(i) + 0.5f) / float(fade);
    noise[i] = noise[i] * std::sin(0.5f * kPi * t) + noise[length + i] * std::cos(0.5f * kPi * t);
  }
  noise.resize(length);
  return noise;
}

// ---- music --------------------------------------------------------------------------------

// A calm piece in C: four chords of two bars each, twice round (the second time with a slow
// tune over the arpeggios), at 80 beats a minute: 48 seconds.
constexpr float kBeat = 0.75f;
constexpr int kBars = 16;
constexpr float kMusicSeconds = kBars * 4 * kBeat;

struct Chord {
  float bass;
  std::array<float, 4> pad;
  std::array<float, 5> arpeggio;  // low to high
};
constexpr Chord kChords[] = {
    {48, {64, 67, 71, 74}, {67, 71, 72, 76, 79}},  // Cmaj9
    {45, {60, 64, 67, 71}, {64, 67, 69, 72, 76}},  // Am9
    {41, {57, 60, 64, 67}, {65, 69, 72, 76, 79}},  // Fmaj9
    {43, {59, 62, 64, 69}, {67, 71, 74, 76, 79}},  // G6/9
};

// A held chord: two voices a few cents apart per note and a quiet octave, swelling in and
// dying away after the chord has gone (over the next one's start, or round to the beginning).
void AddPad(std::vector<float>& loop, float start, float seconds, const Chord& chord) {
  constexpr float kAttack = 1.6f, kRelease = 1.4f;
  const size_t from = Samples(start), held = Samples(seconds), length = held + Samples(kRelease * 4);
  for (const float note : chord.pad) {
    const float hz = Midi(note);
    Sine low(hz * 0.9983f), high(hz * 1.0017f, 1.3f), octave(hz * 2, 0.4f);
    for (size_t i = 0; i < length; ++i) {
      const float t = Time(i);
      const float swell = Smoothstep(0.0f, kAttack, t) * (i < held ? 1 : std::exp(-(t - seconds) / kRelease));
      AddWrapped(loop, from + i, 0.05f * swell * (low.Next() + high.Next() + 0.3f * octave.Next()));
    }
  }
}

// A soft mallet: the note with a little of its second and third harmonics, dying away.
void AddMallet(std::vector<float>& loop, float start, float note, float amplitude, float decay) {
  const float hz = Midi(note);
  Sine first(hz), second(hz * 2), third(hz * 3);
  const size_t from = Samples(start), length = Samples(decay * 8);
  for (size_t i = 0; i < length; ++i) {
    const float t = Time(i);
    const float envelope = Smoothstep(0.0f, 0.005f, t) * std::exp(-t / decay);
    const float tone = first.Next() + 0.18f * std::exp(-t / (decay * 0.4f)) * second.Next() + 0.05f * third.Next();
    AddWrapped(loop, from + i, amplitude * envelope * tone);
  }
}

// Eighth notes over each bar; -1 rests. The second bar of a chord turns back down.
constexpr int kArpeggioFirst[8] = {0, 2, 4, 2, 3, -1, 1, -1};
constexpr int kArpeggioSecond[8] = {4, -1, 3, 2, 1, -1, 2, -1};

// The tune of the second time round: (bar, beat, note).
struct TuneNote {
  int bar;
  float beat;
  float note;
};
constexpr TuneNote kTune[] = {
    {8, 0, 76},  {8, 2.5f, 79},  {9, 1, 74},  {9, 3, 72},  {10, 0, 76}, {10, 2, 72}, {11, 1.5f, 71}, {11, 3, 69},
    {12, 0, 72}, {12, 2.5f, 69}, {13, 1, 67}, {13, 3, 69}, {14, 0, 71}, {14, 2, 74}, {15, 1, 76},    {15, 2.5f, 74},
};

Sound Music() {
  std::vector<float> loop(Samples(kMusicSeconds), 0.0f);
  std::vector<float> arpeggios(loop.size(), 0.0f);  // echoed before it joins the rest
  Rng rng(0x3A51C);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[(bar / 2) % 4];
    const float barStart = float(bar) * 4 * kBeat;
    if (bar % 2 == 0) AddPad(loop, barStart, 8 * kBeat, chord);
    AddMallet(loop, barStart, chord.bass, 0.16f, 1.6f);
    AddMallet(loop, barStart + 2 * kBeat, chord.bass + 12, 0.07f, 1.0f);
    const int* pattern = bar % 2 == 0 ? kArpeggioFirst : kArpeggioSecond;
    const float softer = bar >= kBars / 2 ? 0.75f : 1.0f;  // room for the tune
    for (int step = 0; step < 8; ++step) {
      if (pattern[step] < 0) continue;
      const float accent = step == 0 ? 0.13f : step % 2 == 0 ? 0.1f : 0.075f;
      const float at = barStart + float(step) * kBeat * 0.5f + rng.Range(-0.008f, 0.008f);
      AddMallet(arpeggios, at, chord.arpeggio[size_t(pattern[step])], softer * accent * rng.Range(0.9f, 1.1f), 0.55f);
    }
  }
  for (const TuneNote& n : kTune) AddMallet(loop, (float(n.bar) * 4 + n.beat) * kBeat, n.note, 0.16f, 1.1f);
  // Two echoes of the arpeggios, three quarters of a beat apart.
  const size_t delay = Samples(0.75f * kBeat);
  for (size_t i = 0; i < loop.size(); ++i) {
    const float a = arpeggios[i];
    loop[i] += a;
    AddWrapped(loop, i + delay, 0.3f * a);
    AddWrapped(loop, i + 2 * delay, 0.12f * a);
  }
  return Normalised(std::move(loop), 0.4f);
}

// ---- workshop -----------------------------------------------------------------------------

// The wheel's motor: a low hum and its harmonics breathing once a second, over the soft
// whirr of the bearing. Two seconds; every tone makes whole cycles in them.
Sound WheelHum() {
  const size_t length = Samples(2.0f), fade = Samples(0.25f);
  std::vector<float> whirr(length + fade, 0.0f);
  Rng rng(0x3EE1);
  Filter bearing(0.5f), rumble(0.9f);
  for (size_t i = 0; i < whirr.size(); ++i) {
    bearing.Step(rng.Signed(), 900);
    rumble.Step(rng.Signed(), 160);
    whirr[i] = 0.25f * bearing.Band() + 0.6f * rumble.Low();
  }
  std::vector<float> loop = CrossFaded(std::move(whirr), length);
  Sine hum(98), second(196, 0.7f), third(294, 1.9f), breath(1), flutter(3);
  for (float& s : loop) {
    const float swell = 1 + 0.15f * breath.Next();
    s = s * (1 + 0.2f * flutter.Next()) + swell * (0.5f * hum.Next() + 0.25f * second.Next() + 0.1f * third.Next());
  }
  return Normalised(std::move(loop), 0.15f);  // a background: the clay and the fire are over it
}

// Wet clay under the fingers: a soft, shifting band of noise with a squelch now and then.
// 1.6 seconds.
Sound Shaping() {
  const size_t length = Samples(1.6f), fade = Samples(0.2f);
  std::vector<float> wet(length + fade, 0.0f);
  Rng rng(0xC1A7);
  Filter body(0.45f), slip(0.6f);
  Sine drift(1.25f);  // two slow sweeps a loop
  for (size_t i = 0; i < wet.size(); ++i) {
    const float sweep = drift.Next();
    body.Step(rng.Signed(), 560 + 220 * sweep);
    slip.Step(rng.Signed(), 2400);
    wet[i] = body.Band() * (0.8f + 0.2f * sweep) + 0.08f * slip.Band();
  }
  // Squelches: short, low, resonant bursts.
  for (int n = 0; n < 6; ++n) {
    const size_t at = size_t(rng.Uniform() * float(wet.size()));
    const float pitch = rng.Range(180, 340), decay = rng.Range(0.012f, 0.03f);
    Filter squelch(0.15f);
    for (size_t i = 0; i < Samples(decay * 5) && at + i < wet.size(); ++i) {
      const float t = Time(i);
      squelch.Step(rng.Signed(), pitch * (1 + 0.6f * std::exp(-t / decay)));
      wet[at + i] += 0.9f * squelch.Band() * Smoothstep(0.0f, 0.003f, t) * std::exp(-t / decay);
    }
  }
  Filter soften(0.8f);  // nothing bright: the sound is soft
  for (float& s : wet) {
    soften.Step(s, 1600);
    s = soften.Low();
  }
  return Normalised(CrossFaded(std::move(wet), length), 0.45f);
}

// The kiln burning: the roar of the flame, a low rumble and crackles. Three seconds.
Sound Kiln() {
  const size_t length = Samples(3.0f), fade = Samples(0.3f);
  std::vector<float> fire(length + fade, 0.0f);
  Rng rng(0x4B11);
  Filter roar(0.9f), rumble(0.8f), crackle(0.3f);
  Sine gust(0.6667f), flicker(2.3333f, 1.1f);  // whole cycles in the three seconds
  float pop = 0, popDecay = 1e-3f;
  for (size_t i = 0; i < fire.size(); ++i) {
    const float g = gust.Next(), f = flicker.Next();
    roar.Step(rng.Signed(), 620 + 200 * g + 60 * f);
    rumble.Step(rng.Signed(), 110);
    if (rng.Uniform() < 28 * kDt) {
      pop = 0.25f + 0.75f * std::pow(rng.Uniform(), 2.0f);
      popDecay = rng.Range(0.0008f, 0.004f);
    }
    pop *= std::exp(-kDt / popDecay);
    crackle.Step(rng.Signed() * pop, 2600);
    fire[i] = (0.85f + 0.15f * g) * (0.9f * roar.Band() + 1.1f * rumble.Low()) + crackle.High();
  }
  float highest = 0;
  for (const float v : fire) highest = std::max(highest, std::abs(v));
  for (float& v : fire) v = std::tanh(2.2f * v / highest);  // the loudest pops do not set the level
  return Normalised(CrossFaded(std::move(fire), length), 0.5f);
}

}  // namespace

std::vector<SoundAsset> Loops() {
  return {
      {"music.wav", Music},
      {"wheel.wav", WheelHum},
      {"shaping.wav", Shaping},
      {"kiln.wav", Kiln},
  };
}

}  // namespace assetgen
