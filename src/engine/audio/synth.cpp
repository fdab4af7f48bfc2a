/*
 * Turns a clip name into 16-bit samples. synthesiseClip looks the name up in recipes() and runs
 * that recipe; a sound effect adds oscillators and filtered noise into a Buffer of doubles, which
 * is then scaled to a set peak, while the two music entries hand over to renderTheme.
 * AudioClip::fromFloat makes the final conversion. Noise generators and filters are local to a
 * recipe call and start from fixed seeds, so calls share no state and repeat exactly.
 * addSynthesisedClips renders the whole set on its first call and copies from that afterwards.
 */
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/audio/themes.hpp"
#include "engine/data/asset_library.hpp"

namespace wf {

AudioClip AudioClip::fromFloat(int rate, const std::vector<float>& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    float v = std::clamp(s[i], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return AudioClip(rate, std::move(out));
}

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kSynthRate;

using Buffer = std::vector<double>;

// Rounds to the nearest sample, so a product that lands a hair under a whole number is not cut
// short: 0.18 s is 3969 samples.
Buffer make(double seconds) { return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0); }
double timeOf(size_t i) { return static_cast<double>(i) / kRate; }

/// White noise in -1..1 from a fixed seed (xorshift32): the same on every run.
class Noise {
 public:
  // Xorshift maps zero to zero for ever, so a zero seed is replaced by 1.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  double next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The state runs from 1 to 4294967295; dividing by half of that maximum gives a value up to 2,
    // and the subtraction centres it on zero.
    return static_cast<double>(s_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t s_;
};

/// One-pole low-pass; `cutoff` in Hz.
class LowPass {
 public:
  double run(double x, double cutoff) {
    // The share of the remaining distance covered in one sample: at 180 Hz it is about 0.05. It
    // stays below 1 for any positive cutoff, so the output cannot overshoot the input.
    double a = 1.0 - std::exp(-kTau * cutoff / kRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

/// State-variable band-pass around `centre` Hz with damping `q` (lower: narrower).
class BandPass {
 public:
  double run(double x, double centre, double q) {
    // The centre is capped at a sixth of the sample rate, 3675 Hz, where the sine is 0.5 and f
    // reaches 1. Larger steps would bring the filter towards instability.
    double f = 2.0 * std::sin(3.141592653589793 * std::min(centre, kRate / 6) / kRate);
    low_ += f * band_;
    double high = x - low_ - q * band_;
    band_ += f * high;
    return band_;
  }

 private:
  double low_ = 0, band_ = 0;
};

/// A sine whose frequency glides exponentially from f0 to f1 with time constant tau.
void addGlide(Buffer& b, double start, double f0, double f1, double glideTau, double amp, double decayTau) {
  double phase = 0;
  for (size_t i = static_cast<size_t>(start * kRate); i < b.size(); ++i) {
    double t = timeOf(i) - start;
    double f = f1 + (f0 - f1) * std::exp(-t / glideTau);
    // The phase is summed step by step because the frequency changes; sin(kTau * f * t) with a
    // moving f would bend the pitch away from f.
    phase += kTau * f / kRate;
    b[i] += amp * std::sin(phase) * std::exp(-t / decayTau);
  }
}

/// A band-passed noise burst starting at `start`, decaying with `tau`.
void addBurst(Buffer& b, uint32_t seed, double start, double centre, double q, double amp, double tau) {
  Noise n(seed);
  BandPass bp;
  for (size_t i = static_cast<size_t>(start * kRate); i < b.size(); ++i) {
    double t = timeOf(i) - start;
    double env = std::exp(-t / tau);
    // The burst is inaudible after about 9.2 time constants, 37 ms for a tau of 0.004, so the rest
    // of the buffer is left alone.
    if (env < 1e-4) break;
    b[i] += amp * env * bp.run(n.next(), centre, q);
  }
}

/// Scales to the given peak and removes any offset at the very start and end.
std::vector<float> finish(Buffer& b, double peak, double fadeSeconds = 0.003) {
  // The peak is measured over the whole buffer first, so recipes may mix at any level. A silent
  // buffer gets gain 0 instead of a division by zero.
  double m = 0;
  for (double v : b) m = std::max(m, std::fabs(v));
  double g = m > 0 ? peak / m : 0;
  // With the default 3 ms this is 66 samples. The fade-in takes a quarter of it, 16 samples, to
  // keep attacks sharp; the fade-out takes all of it. Half the buffer is the limit, so the two
  // cannot overlap.
  size_t fade = std::min(b.size() / 2, static_cast<size_t>(fadeSeconds * kRate));
  std::vector<float> out(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    double e = 1.0;
    if (fade > 0 && i < fade / 4) e = static_cast<double>(i) / static_cast<double>(fade / 4 + 1);
    if (fade > 0 && b.size() - i <= fade)
      e = std::min(e, static_cast<double>(b.size() - i) / static_cast<double>(fade));
    out[i] = static_cast<float>(b[i] * g * e);
  }
  return out;
}

// ---- recipes ----------------------------------------------------------------------------

std::vector<float> engineDrone() {
  // Every partial and modulation completes whole cycles in the 2 s loop, and the noise
  // is filtered around the loop twice, so the end joins the start without a click.
  Buffer b = make(2.0);
  // 44100 samples. The 55 Hz base makes 110 cycles in them, the whine 1760, and the 2 Hz and 4 Hz
  // modulations 4 and 8; a new frequency here must also be a multiple of 0.5 Hz.
  const size_t n = b.size();
  const double f0 = 55.0;
  const double harm[] = {1.0, 0.55, 0.42, 0.22, 0.16, 0.08};
  for (size_t i = 0; i < n; ++i) {
    double t = timeOf(i);
    double v = 0;
    for (int k = 0; k < 6; ++k) v += harm[k] * std::sin(kTau * f0 * (k + 1) * t + 0.7 * k);
    double whine = 0.10 * std::sin(kTau * 880.0 * t) * (0.75 + 0.25 * std::sin(kTau * 2.0 * t));
    b[i] = 0.5 * v * (0.9 + 0.1 * std::sin(kTau * 4.0 * t)) + whine;
  }
  Noise noise(0xE61E);
  // The noise is stored so that both laps filter the same values. The first lap only settles the
  // filters; the second starts from the state left at the loop's end, and it alone is mixed in.
  std::vector<double> table(n);
  for (auto& v : table) v = noise.next();
  LowPass rumble;
  BandPass air;
  for (size_t lap = 0; lap < 2; ++lap)
    for (size_t i = 0; i < n; ++i) {
      double r = rumble.run(table[i], 180.0);
      double a = air.run(table[i], 1500.0, 0.9);
      if (lap == 1) b[i] += 2.2 * r + 0.18 * a;
    }
  // Scaled here rather than by finish, whose fades would put a dip at every loop seam.
  double m = 0;
  for (double v : b) m = std::max(m, std::fabs(v));
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(b[i] * 0.8 / m);
  return out;
}

// Three layers: low-passed noise for the body, the same noise unfiltered for the first 3 ms, and a
// falling sine for the thump. The heavy shot is longer, duller and lower.
std::vector<float> gunShot(bool heavy) {
  Buffer b = make(heavy ? 0.35 : 0.18);
  Noise n(heavy ? 0x6A7B : 0x6A7A);
  LowPass lp;
  double tau = heavy ? 0.05 : 0.025, cutoff = heavy ? 2200.0 : 4200.0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = timeOf(i);
    double x = n.next();
    b[i] = lp.run(x, cutoff) * 1.6 * std::exp(-t / tau);
    if (t < 0.003) b[i] += 0.6 * x;  // the crack
  }
  addGlide(b, 0.0, heavy ? 95.0 : 150.0, heavy ? 35.0 : 50.0, 0.03, heavy ? 0.9 : 0.6, heavy ? 0.09 : 0.045);
  return finish(b, 0.9);
}

std::vector<float> missileLaunch() {
  Buffer b = make(1.4);
  Noise n(0x5A11);
  BandPass bp;
  LowPass lp;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = timeOf(i);
    // Both branches give 2500 Hz at 0.3 s, so the sweep has no jump; after that it sinks towards
    // 900 Hz.
    double centre = t < 0.3 ? 400.0 + 2100.0 * (t / 0.3) : 900.0 + 1600.0 * std::exp(-(t - 0.3) / 0.35);
    // Rises over 40 ms, holds at 1 until 0.5 s, then falls in a straight line to zero at 1.4 s,
    // the buffer's length. Changing one length means changing the other.
    double env = std::min(1.0, t / 0.04) * std::clamp((1.4 - t) / 0.9, 0.0, 1.0);
    double x = n.next();
    b[i] = env * (bp.run(x, centre, 0.5) + 1.5 * lp.run(x, 200.0));
  }
  return finish(b, 0.9);
}

std::vector<float> explosion(bool small) {
  double len = small ? 0.9 : 2.0, scale = small ? 0.45 : 1.0;
  Buffer b = make(len);
  Noise n(small ? 0xB00B : 0xB00A);
  Noise crackle(small ? 0xC4AC : 0xC4AB);
  LowPass lp1, lp2;
  double tail = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = timeOf(i);
    // The blast darkens as it dies: the cutoff falls from 3000 Hz towards 300 Hz. `scale` shortens
    // the time constants for the small version.
    double cutoff = 300.0 + 2700.0 * std::exp(-t / (0.25 * scale));
    double env = std::min(1.0, t / 0.005) * std::exp(-t / (0.45 * scale));
    // Two low-passes in series cut the highs more steeply than one.
    double x = lp2.run(lp1.run(n.next(), cutoff), cutoff);
    // Sparse crackles that thin out as the blast dies down.
    if (crackle.next() > 1.0 - 0.004 * std::exp(-t / (0.5 * scale))) tail = crackle.next();
    // At the start about 0.2% of samples set off a crackle, some 44 a second, with a second draw
    // as its height. Losing 7% a sample, it is under half after ten samples.
    tail *= 0.93;
    b[i] = 3.0 * env * x + 0.35 * tail * std::exp(-t / (0.6 * scale));
  }
  addGlide(b, 0.0, small ? 110.0 : 70.0, small ? 45.0 : 28.0, 0.15 * scale, small ? 0.5 : 0.8, 0.3 * scale);
  return finish(b, 0.9, 0.02);
}

std::vector<float> metalHit() {
  Buffer b = make(0.15);
  // Each row is frequency in Hz, level and decay time in seconds. The frequencies are not whole
  // multiples of the first, which makes the ring metallic rather than a musical note.
  const double partials[][3] = {{640, 0.5, 0.05}, {1712, 0.35, 0.035}, {2890, 0.25, 0.025}, {4100, 0.15, 0.02}};
  for (size_t i = 0; i < b.size(); ++i) {
    double t = timeOf(i);
    for (auto& p : partials) b[i] += p[1] * std::sin(kTau * p[0] * t) * std::exp(-t / p[2]);
  }
  addBurst(b, 0x417, 0.0, 3000.0, 1.2, 1.5, 0.004);
  return finish(b, 0.9);
}

std::vector<float> chime() {
  Buffer b = make(1.2);
  // Adds to the buffer instead of overwriting it, so the second bell sounds over the ringing first
  // one.
  auto bell = [&](double start, double f, double tau) {
    for (size_t i = static_cast<size_t>(start * kRate); i < b.size(); ++i) {
      double t = timeOf(i) - start;
      double env = std::min(1.0, t / 0.004) * std::exp(-t / tau);
      b[i] += env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) + 0.1 * std::sin(kTau * 3 * f * t));
    }
  };
  bell(0.0, 1318.5, 0.35);
  bell(0.12, 1975.5, 0.45);
  return finish(b, 0.85, 0.02);
}

// The finished reload is a click and, 80 ms later, a lower snap with a short falling tone. The
// starting one is a click, a sliding noise from 0.05 to 0.25 s and a clunk at 0.3 s.
std::vector<float> reload(bool done) {
  Buffer b = make(done ? 0.3 : 0.45);
  if (done) {
    addBurst(b, 0x2E1, 0.0, 3000.0, 0.8, 1.0, 0.004);
    addBurst(b, 0x2E2, 0.08, 900.0, 0.7, 1.2, 0.012);
    addGlide(b, 0.08, 260.0, 200.0, 0.02, 0.5, 0.03);
  } else {
    addBurst(b, 0x2E3, 0.0, 2500.0, 0.8, 1.0, 0.005);
    Noise n(0x2E4);
    BandPass bp;
    for (size_t i = static_cast<size_t>(0.05 * kRate); i < static_cast<size_t>(0.25 * kRate) && i < b.size(); ++i) {
      double t = timeOf(i) - 0.05;
      // Half a sine wave over the 0.2 s slide: silent at both ends and loudest in the middle, so
      // the noise enters and leaves without a click.
      b[i] += 0.25 * std::sin(3.14159 * t / 0.2) * bp.run(n.next(), 1200.0 + 800.0 * t, 0.6);
    }
    addBurst(b, 0x2E5, 0.3, 1200.0, 0.7, 1.2, 0.008);
  }
  return finish(b, 0.85);
}

std::vector<float> click() {
  Buffer b = make(0.05);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = timeOf(i);
    b[i] = std::sin(kTau * 2200.0 * t) * std::exp(-t / 0.008);
  }
  // BandPass lowers this centre to its 3675 Hz cap.
  addBurst(b, 0xC11C, 0.0, 4000.0, 1.0, 0.3, 0.002);
  return finish(b, 0.7);
}

// The menus' sounds: a short tick for a move, a blip that rises to confirm and one that
// falls to go back.
std::vector<float> uiBlip(double f0, double f1, double seconds, double decay) {
  Buffer b = make(seconds);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = timeOf(i);
    // The glide ends at 60% of the length and the pitch then holds: ui_confirm goes from 880 to
    // 1320 Hz in 72 ms of its 120.
    double f = f0 + (f1 - f0) * std::min(1.0, t / (seconds * 0.6));
    phase += kTau * f / kRate;
    b[i] = (std::sin(phase) + 0.25 * std::sin(2 * phase)) * std::min(1.0, t / 0.002) * std::exp(-t / decay);
  }
  return finish(b, 0.6, 0.01);
}

// Returns no samples when no theme has exactly this name, so the names in recipes() must match
// those in themes().
std::vector<float> themeClip(const char* name) {
  for (const Theme& t : themes())
    if (t.name == name) return renderTheme(t, kSynthRate);
  return {};
}

// Built on the first call. The map sorts by name, so the fixed order comes from
// synthesisedClipNames; a name listed there without an entry here would yield an empty clip.
const std::map<std::string, std::function<std::vector<float>()>>& recipes() {
  static const std::map<std::string, std::function<std::vector<float>()>> r = {
      {"engine", engineDrone},
      {"gun", [] { return gunShot(false); }},
      {"gun_heavy", [] { return gunShot(true); }},
      {"missile", missileLaunch},
      {"explosion", [] { return explosion(false); }},
      {"explosion_small", [] { return explosion(true); }},
      {"hit", metalHit},
      {"chime", chime},
      {"reload", [] { return reload(false); }},
      {"reload_done", [] { return reload(true); }},
      {"click", click},
      {"ui_move", [] { return uiBlip(1500, 1500, 0.035, 0.008); }},
      {"ui_confirm", [] { return uiBlip(880, 1320, 0.12, 0.05); }},
      {"ui_back", [] { return uiBlip(990, 620, 0.12, 0.05); }},
      {"music_menu", [] { return themeClip("music_menu"); }},
      {"music_battle", [] { return themeClip("music_battle"); }},
  };
  return r;
}

}  // namespace

const std::vector<std::string>& synthesisedClipNames() {
  static const std::vector<std::string> names = {
      "engine", "gun",         "gun_heavy", "missile", "explosion",  "explosion_small", "hit",        "chime",
      "reload", "reload_done", "click",     "ui_move", "ui_confirm", "ui_back",         "music_menu", "music_battle"};
  return names;
}

// Renders afresh on each call; music takes far more work than a click, which is why
// addSynthesisedClips keeps its results.
AudioClip synthesiseClip(const std::string& name) {
  auto it = recipes().find(name);
  if (it == recipes().end()) return AudioClip(kSynthRate, {});
  return AudioClip::fromFloat(kSynthRate, it->second());
}

void addSynthesisedClips(AssetLibrary& assets) {
  // Synthesised once per process; every engine gets its own copies.
  static const std::vector<AudioClip> made = [] {
    std::vector<AudioClip> v;
    // Pushed in the order of the names, so that made[i] belongs to names[i] below.
    for (auto& name : synthesisedClipNames()) v.push_back(synthesiseClip(name));
    return v;
  }();
  const auto& names = synthesisedClipNames();
  // The lookup must come before add, which would point an existing name at the new clip.
  for (size_t i = 0; i < names.size(); ++i)
    if (!assets.find<AudioClip>(names[i])) assets.add<AudioClip>(names[i], std::make_unique<AudioClip>(made[i]));
}

}  // namespace wf
