/*
 * Composes the music themes as text scores and renders them to samples. parse turns each voice's
 * line into notes timed in beats, using noteFrequency for the pitches; renderTheme converts beats
 * to seconds, asks voice() for each sample of each note and sums them into one buffer as long as
 * the loop. Whatever runs past the end is added at the start, which makes the loop seamless. One
 * noise state runs through a whole render from a fixed seed, so the order of voices and notes
 * affects the exact samples.
 */
#include "engine/audio/themes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace wf {

namespace {

constexpr double kThemeTau = 6.283185307179586;

// ---- the scores ------------------------------------------------------------------------------

// A minor, i - VI - III - VII, slow.
Theme menuTheme() {
  // The fields are name, tempo, beats and voices. Each line here adds up to the loop's 32 beats,
  // such as four chords of 8; notes beyond that would wrap onto the start.
  return {"music_menu",
          72,
          32,
          {{Instrument::Pad, 0.22f, "A3+C4+E4:8 F3+A3+C4:8 C3+E3+G3:8 G3+B3+D4:8"},
           {Instrument::Pluck, 0.16f,
            "A4:1 C5:1 E5:1 C5:1 A4:1 E5:1 C5:1 E5:1 "
            "F4:1 A4:1 C5:1 A4:1 F4:1 C5:1 A4:1 C5:1 "
            "C5:1 E5:1 G5:1 E5:1 C5:1 G5:1 E5:1 G5:1 "
            "G4:1 B4:1 D5:1 B4:1 G4:1 D5:1 B4:1 D5:1"},
           {Instrument::Bass, 0.30f, "A2:4 A2:4 F2:4 F2:4 C3:4 C3:4 G2:4 G2:4"}}};
}

// D minor, driving eighths in the bass, a kick on every beat and a hat between.
Theme battleTheme() {
  // 32 beats at this tempo last about 14.5 s. The rests in the hat line shift its hits to beats
  // 0.5, 1.5, 2.5 and so on.
  return {"music_battle",
          132,
          32,
          {{Instrument::Bass, 0.30f,
            "D2:0.5 D2:0.5 D2:0.5 D2:0.5 D2:0.5 D2:0.5 F2:0.5 D2:0.5 "
            "D2:0.5 D2:0.5 D2:0.5 D2:0.5 C2:0.5 C2:0.5 C2:0.5 C2:0.5 "
            "Bb1:0.5 Bb1:0.5 Bb1:0.5 Bb1:0.5 Bb1:0.5 Bb1:0.5 C2:0.5 Bb1:0.5 "
            "A1:0.5 A1:0.5 A1:0.5 A1:0.5 A1:0.5 A1:0.5 C#2:0.5 A1:0.5"},
           {Instrument::Kick, 0.45f,
            "x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 "
            "x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:1 x:0.5 x:0.5 x:0.5 x:0.5"},
           {Instrument::Hat, 0.10f,
            "r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 "
            "r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 "
            "r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 "
            "r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5 r:0.5 x:0.5"},
           {Instrument::Lead, 0.13f,
            "D4:1.5 F4:0.5 A4:2 G4:1 F4:1 E4:2 "
            "F4:1.5 E4:0.5 D4:2 C4:1 E4:1 D4:2 "
            "Bb3:1.5 D4:0.5 F4:2 E4:1 D4:1 C4:2 "
            "A3:1.5 C#4:0.5 E4:2 A4:2 r:2"}}};
}

// ---- the instruments ---------------------------------------------------------------------------

struct Note {
  // Both count beats, not seconds, so parse needs no tempo.
  double start, beats;
  std::vector<double> frequencies;  // empty: a drum hit ("x") or a rest
  bool hit = false;
};

// A token's place in time is the sum of the lengths before it, so changing one length moves all
// the notes after it.
std::vector<Note> parse(const std::string& line) {
  std::vector<Note> out;
  std::istringstream in(line);
  double at = 0;
  for (std::string token; in >> token;) {
    const size_t colon = token.find(':');
    // A token without a colon lasts one beat, and the substr below then takes the whole token as
    // its pitch.
    const double beats = colon == std::string::npos ? 1.0 : std::atof(token.c_str() + colon + 1);
    Note n{at, beats, {}, false};
    const std::string pitches = token.substr(0, colon);
    if (pitches == "x") {
      n.hit = true;
    } else if (pitches != "r") {
      // A chord: "A3+C4+E4:8" becomes one note with three frequencies. Pitches that noteFrequency
      // rejects are left out.
      std::istringstream parts(pitches);
      for (std::string p; std::getline(parts, p, '+');)
        if (double f = noteFrequency(p); f > 0) n.frequencies.push_back(f);
    }
    // Rests are not stored but still move the position on: "r:0.5 x:0.5" gives a single hit at
    // beat 0.5.
    if (n.hit || !n.frequencies.empty()) out.push_back(n);
    at += beats;
  }
  return out;
}

/// One sample of an instrument `t` seconds into a note of `length` seconds.
double voice(Instrument k, double f, double t, double length, uint32_t& noise) {
  // Advances the caller's noise state, which must not be zero or it would stay zero. Only the hat
  // draws from it.
  auto rnd = [&noise] {
    noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
    return static_cast<double>(noise) / 2147483647.5 - 1.0;
  };
  // Stays at 1 while the note is held, then dies away with an 80 ms time constant. Bass and lead
  // use it; the pad has a slower release of its own, and the others ignore the note's length.
  const double release = t > length ? std::exp(-(t - length) / 0.08) : 1.0;
  switch (k) {
    case Instrument::Pad: {
      const double env = std::min(1.0, t / 0.6) * (t > length ? std::exp(-(t - length) / 0.5) : 1.0);
      // The second sine is 0.3% sharp, so the two drift in and out of step: at 220 Hz, about 0.66
      // times a second.
      return env * (std::sin(kThemeTau * f * t) + 0.5 * std::sin(kThemeTau * f * 1.003 * t) +
                    0.25 * std::sin(kThemeTau * 2 * f * t));
    }
    case Instrument::Pluck: {
      const double env = std::min(1.0, t / 0.005) * std::exp(-t / 0.35);
      // The arcsine of a sine is a triangle wave between -π/2 and π/2; the factor brings it to
      // -1..1.
      const double tri = 2.0 / 3.141592653589793 * std::asin(std::sin(kThemeTau * f * t));
      return env * (tri + 0.3 * std::sin(kThemeTau * 2 * f * t));
    }
    case Instrument::Bass: {
      const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.6) * release;
      return env * (std::sin(kThemeTau * f * t) + 0.3 * std::tanh(3 * std::sin(kThemeTau * f * t)));
    }
    case Instrument::Lead: {
      const double env = std::min(1.0, t / 0.02) * (0.7 + 0.3 * std::exp(-t / 0.2)) * release;
      const double vib = 1.0 + 0.004 * std::sin(kThemeTau * 5.5 * t);
      // The fraction of the current cycle, 0 to 1, stretched to a sawtooth from -1 to 1.
      const double saw = std::fmod(f * vib * t, 1.0) * 2 - 1;
      return env * (0.6 * saw + 0.4 * std::sin(kThemeTau * f * vib * t));
    }
    case Instrument::Kick: {
      const double pitch = 45 + 90 * std::exp(-t / 0.03);
      return std::exp(-t / 0.18) * std::sin(kThemeTau * pitch * t);
    }
    case Instrument::Hat:
      return std::exp(-t / 0.025) * rnd();
  }
  return 0;
}

/// How long an instrument rings after its note ends.
double tailOf(Instrument k) {
  // Each tail has to outlast its envelope in voice(), or the note would stop with a click. The
  // pad's 2.5 s is five of its 0.5 s release constants, leaving under 1%.
  switch (k) {
    case Instrument::Pad:
      return 2.5;
    case Instrument::Pluck:
      return 1.5;
    case Instrument::Kick:
      return 0.6;
    case Instrument::Hat:
      return 0.2;
    default:
      return 0.5;
  }
}

}  // namespace

double noteFrequency(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  // Only capital A to G pass, so "r" and "x" give 0.
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++semitone, ++i;
  else if (name[i] == 'b')
    --semitone, ++i;
  if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
  const int octave = name[i] - '0';
  // Semitones from A4, which is 9 above C4. "Bb1" has semitone 10, so (1 - 4) * 12 + 10 - 9 = -35,
  // about 58.3 Hz.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

const std::vector<Theme>& themes() {
  static const std::vector<Theme> all = {menuTheme(), battleTheme()};
  return all;
}

// Tempo and beats must be above zero: one is a divisor, and the other sets the buffer length used
// as modulus.
std::vector<float> renderTheme(const Theme& theme, int rate) {
  const double beat = 60.0 / theme.tempo;
  // The menu theme's 32 beats of 0.833 s make 588000 samples at 22050 Hz.
  const size_t n = static_cast<size_t>(std::lround(theme.beats * beat * rate));
  std::vector<double> mix(n, 0.0);
  uint32_t noise = 0x3A5E;
  for (const ThemeVoice& v : theme.voices) {
    const double tail = tailOf(v.instrument);
    for (const Note& note : parse(v.notes)) {
      const double length = note.beats * beat;
      const size_t first = static_cast<size_t>(note.start * beat * rate);
      const size_t count = static_cast<size_t>((length + tail) * rate);
      // A hit has no frequencies, so one dummy entry makes the loop below call voice() once per
      // sample; kick and hat do not use the value.
      const std::vector<double> hit{0.0};
      const std::vector<double>& fs = note.hit ? hit : note.frequencies;
      for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double s = 0;
        for (double f : fs) s += voice(v.instrument, f, t, length, noise);
        // Chords are turned down, but by less than their note count: integer division gives 1 for
        // a single note and 2 for a triad.
        mix[(first + i) % n] += v.volume * s / std::max<size_t>(1, fs.size() / 2 + 1);  // the tail wraps round
      }
    }
  }
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // Only lowers the level: a mix peaking at 0.8 or less is left as it is. No fades are applied, as
  // they would break the seam.
  const double gain = peak > 0.8 ? 0.8 / peak : 1.0;
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(mix[i] * gain);
  return out;
}

}  // namespace wf
