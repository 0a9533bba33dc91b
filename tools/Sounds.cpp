// The game's sounds, synthesised from envelopes, filtered noise and simple FM. Each is short,
// peaks at about -6 dBFS and fades in and out over a few milliseconds, so it never clicks.
#include <cstdio>

#include "tools/Picture.h"
#include "tools/Sound.h"

namespace assetgen {
namespace {

// ---- building blocks --------------------------------------------------------------------

// A struck, bell-like note: a few partials, each dying away at its own rate, with a touch of FM
// on the fundamental for shimmer. Added into `out` from `start` seconds.
struct Bell {
  float frequency = 880;
  float amplitude = 0.5f;
  float decay = 0.2f;  // seconds for the fundamental to fall to 1/e
  float brightness = 0.3f;
};

void AddBell(std::vector<float>& out, float start, const Bell& bell) {
  // Ratios of a small bar chime: the upper partials inharmonic and quick.
  constexpr float kRatios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  constexpr float kLevels[] = {1.0f, 0.45f, 0.3f, 0.12f};
  constexpr float kDecays[] = {1.0f, 0.6f, 0.4f, 0.22f};
  const size_t from = Samples(start);
  const size_t length = std::min(out.size() - std::min(from, out.size()), Samples(bell.decay * 7));
  for (size_t i = 0; i < length; ++i) {
    const float t = Time(i);
    const float attack = Smoothstep(0.0f, 0.002f, t);
    float s = 0;
    for (size_t p = 0; p < 4; ++p) {
      const float level = p == 0 ? kLevels[0] : kLevels[p] * bell.brightness / 0.3f;
      const float fm = p == 0 ? 0.4f * std::exp(-t / 0.05f) * std::sin(kTau * bell.frequency * 3.5f * t) : 0.0f;
      s += level * std::exp(-t / (bell.decay * kDecays[p])) * std::sin(kTau * bell.frequency * kRatios[p] * t + fm);
    }
    out[from + i] += bell.amplitude * attack * s;
  }
}

// A soft, round note (sine with a little second and third harmonic).
void AddSoftNote(std::vector<float>& out, float start, float frequency, float amplitude, float decay) {
  const size_t from = Samples(start);
  const size_t length = std::min(out.size() - std::min(from, out.size()), Samples(decay * 7));
  for (size_t i = 0; i < length; ++i) {
    const float t = Time(i);
    const float envelope = Smoothstep(0.0f, 0.006f, t) * std::exp(-t / decay);
    const float phase = kTau * frequency * t;
    out[from + i] += amplitude * envelope * (std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.08f * std::sin(3 * phase));
  }
}

// A knock on wood: a low thump whose pitch drops, and a short band of noise for the contact.
void AddKnock(std::vector<float>& out, float start, float amplitude, Rng& rng) {
  const size_t from = Samples(start);
  const size_t length = std::min(out.size() - std::min(from, out.size()), Samples(0.12f));
  Filter wood(0.35f);
  float phase = 0;
  for (size_t i = 0; i < length; ++i) {
    const float t = Time(i);
    const float pitch = 150 + 260 * std::exp(-t / 0.012f);
    phase += kTau * pitch * kDt;
    const float thump = std::sin(phase) * std::exp(-t / 0.035f);
    wood.Step(rng.Signed(), 1400);
    const float contact = wood.Band() * std::exp(-t / 0.012f) * 1.6f;
    out[from + i] += amplitude * Smoothstep(0.0f, 0.0008f, t) * (thump + contact);
  }
}

// Scales to a peak of `peak`, removes any DC, and fades the ends so playback starts and stops
// on silence.
Sound Finish(std::vector<float> samples, float peak = 0.5f, float fadeIn = 0.0015f, float fadeOut = 0.012f) {
  // A gentle high-pass (about 20 Hz) against DC and sub-bass the small speakers cannot play.
  float previousIn = 0, previousOut = 0;
  const float r = 1 - kTau * 20 * kDt;
  for (float& s : samples) {
    const float y = s - previousIn + r * previousOut;
    previousIn = s;
    previousOut = y;
    s = y;
  }
  const size_t in = Samples(fadeIn), out = Samples(fadeOut);
  for (size_t i = 0; i < samples.size(); ++i) {
    float gain = 1;
    if (i < in) gain *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(in));
    const size_t fromEnd = samples.size() - 1 - i;
    if (fromEnd < out) gain *= 0.5f - 0.5f * std::cos(kPi * float(fromEnd) / float(out));
    samples[i] *= gain;
  }
  float highest = 0;
  for (const float s : samples) highest = std::max(highest, std::abs(s));
  if (highest > 0)
    for (float& s : samples) s *= peak / highest;
  return {std::move(samples)};
}

// ---- the sounds -------------------------------------------------------------------------

// A soft tap for buttons: a short, slightly falling tone with a whisper of noise on top.
Sound Click() {
  std::vector<float> s(Samples(0.060f), 0.0f);
  Rng rng(0xC11C);
  Filter air(0.5f);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    phase += kTau * (620 + 380 * std::exp(-t / 0.006f)) * kDt;
    air.Step(rng.Signed(), 3200);
    s[i] = std::sin(phase) * std::exp(-t / 0.011f) + 0.35f * air.Band() * std::exp(-t / 0.003f);
  }
  return Finish(std::move(s), 0.5f, 0.0008f, 0.01f);
}

// A bright two-note chime, the second a fourth above the first.
Sound Coin() {
  std::vector<float> s(Samples(0.300f), 0.0f);
  AddBell(s, 0.0f, {987.8f, 0.6f, 0.05f, 0.35f});    // B5, damped by the next note
  AddBell(s, 0.075f, {1318.5f, 0.8f, 0.11f, 0.3f});  // E6
  return Finish(std::move(s), 0.5f, 0.001f, 0.03f);
}

// The kiln catching: a swelling whoosh of filtered noise over a low rumble, with crackles.
Sound Fire() {
  constexpr float kLength = 2.0f;
  std::vector<float> s(Samples(kLength), 0.0f);
  Rng rng(0xF12E);
  Filter whoosh(0.9f), rumble(0.8f), crackle(0.3f);
  float pop = 0, popDecay = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    const float swell = Smoothstep(0.0f, 0.45f, t) * (1 - 0.55f * Smoothstep(0.45f, 1.2f, t)) * (1 - Smoothstep(1.4f, kLength, t));
    // The flame's roar: bright as it catches, settling lower.
    const float cutoff = 350 + 1500 * Smoothstep(0.0f, 0.35f, t) * std::exp(-std::max(t - 0.35f, 0.0f) / 0.5f);
    whoosh.Step(rng.Signed(), cutoff);
    rumble.Step(rng.Signed(), 110);
    // Crackles: random pops, more of them once the fire has caught.
    const float density = 6 + 40 * Smoothstep(0.2f, 0.7f, t) * (1 - Smoothstep(1.3f, kLength, t));
    if (rng.Uniform() < density * kDt) {
      pop = 0.25f + 0.75f * std::pow(rng.Uniform(), 2.0f);
      popDecay = rng.Range(0.0008f, 0.004f);
    }
    pop *= std::exp(-kDt / std::max(popDecay, 1e-4f));
    crackle.Step(rng.Signed() * pop, 2600);
    s[i] = swell * (0.9f * whoosh.Band() + 1.1f * rumble.Low()) + 1.0f * crackle.High();
  }
  // Saturate gently so the loudest pops do not set the level of the whole sound.
  float highest = 0;
  for (const float v : s) highest = std::max(highest, std::abs(v));
  for (float& v : s) v = std::tanh(2.5f * v / highest);
  return Finish(std::move(s), 0.5f, 0.004f, 0.08f);
}

// The gavel comes down, then a rising chime.
Sound Sold() {
  std::vector<float> s(Samples(0.700f), 0.0f);
  Rng rng(0x5010);
  AddKnock(s, 0.0f, 1.0f, rng);
  AddBell(s, 0.16f, {783.99f, 0.32f, 0.10f, 0.3f});  // G5
  AddBell(s, 0.25f, {1046.5f, 0.34f, 0.12f, 0.3f});  // C6
  AddBell(s, 0.34f, {1318.5f, 0.40f, 0.20f, 0.3f});  // E6, left to ring
  return Finish(std::move(s), 0.5f, 0.0008f, 0.06f);
}

// A major arpeggio, C E G C.
Sound Success() {
  std::vector<float> s(Samples(0.600f), 0.0f);
  const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
  for (size_t n = 0; n < 4; ++n) AddSoftNote(s, 0.085f * float(n), notes[n], n == 3 ? 0.5f : 0.36f, n == 3 ? 0.22f : 0.14f);
  return Finish(std::move(s), 0.5f, 0.001f, 0.06f);
}

// A short tick for a new bid.
Sound Bid() {
  std::vector<float> s(Samples(0.080f), 0.0f);
  Rng rng(0xB1D);
  Filter snap(0.4f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    snap.Step(rng.Signed(), 3500);
    s[i] = 0.8f * std::sin(kTau * 1760 * t) * std::exp(-t / 0.009f) + 0.5f * std::sin(kTau * 880 * t) * std::exp(-t / 0.014f) +
           0.5f * snap.Band() * std::exp(-t / 0.002f);
  }
  return Finish(std::move(s), 0.5f, 0.0008f, 0.01f);
}

// A sparkly rise: a sweeping tone with glints scattered above it, climbing.
Sound Unlock() {
  constexpr float kLength = 0.5f;
  std::vector<float> s(Samples(kLength), 0.0f);
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = Time(i);
    const float frequency = 520 * std::pow(3.0f, Smoothstep(0.0f, 0.34f, t));  // up about an octave and a half
    const float vibrato = 0.6f * std::sin(kTau * frequency * 2.0f * t);
    phase += kTau * frequency * kDt;
    const float envelope = Smoothstep(0.0f, 0.05f, t) * (1 - Smoothstep(0.28f, kLength, t));
    s[i] = 0.35f * envelope * std::sin(phase + vibrato);
  }
  Rng rng(0x0B10C);
  for (int g = 0; g < 16; ++g) {
    const float at = 0.03f + 0.36f * float(g) / 16.0f + rng.Range(0, 0.02f);
    const float pitch = 1800 * std::pow(2.0f, 1.4f * float(g) / 16.0f + rng.Range(-0.1f, 0.1f));
    AddBell(s, at, {pitch, rng.Range(0.12f, 0.22f), rng.Range(0.025f, 0.05f), 0.2f});
  }
  AddBell(s, 0.36f, {2093.0f, 0.3f, 0.08f, 0.25f});  // C7 to land on
  return Finish(std::move(s), 0.5f, 0.002f, 0.05f);
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(uint8_t(value >> (8 * b)));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Sound& sound) {
  const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  for (const char c : {'R', 'I', 'F', 'F'}) bytes.push_back(uint8_t(c));
  PutLe(bytes, 36 + dataBytes, 4);
  for (const char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) bytes.push_back(uint8_t(c));
  PutLe(bytes, 16, 4);  // format chunk size
  PutLe(bytes, 1, 2);   // PCM
  PutLe(bytes, 1, 2);   // mono
  PutLe(bytes, uint32_t(kSampleRate), 4);
  PutLe(bytes, uint32_t(kSampleRate) * 2, 4);  // bytes per second
  PutLe(bytes, 2, 2);                          // block align
  PutLe(bytes, 16, 2);                         // bits per sample
  for (const char c : {'d', 'a', 't', 'a'}) bytes.push_back(uint8_t(c));
  PutLe(bytes, dataBytes, 4);
  for (const float s : sound.samples) {
    const long value = std::clamp(std::lround(s * 32767.0f), -32767L, 32767L);
    PutLe(bytes, uint32_t(uint16_t(int16_t(value))), 2);
  }
  FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

std::vector<SoundAsset> Sounds() {
  std::vector<SoundAsset> sounds = {
      {"click.wav", Click},     {"coin.wav", Coin}, {"fire.wav", Fire},     {"sold.wav", Sold},
      {"success.wav", Success}, {"bid.wav", Bid},   {"unlock.wav", Unlock},
  };
  for (SoundAsset& loop : Loops()) sounds.push_back(std::move(loop));
  return sounds;
}

}  // namespace assetgen
