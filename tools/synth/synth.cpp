// vexaloria_synth: writes every clip of the sound catalogue as a 16-bit mono WAV.
// Usage: vexaloria_synth <sounds.json> <output folder>
//
// Music loops are rendered circularly: every note is added at its start position modulo the
// loop length, so a tail that rings past the end of the loop lands at its beginning, and the
// master echo runs around the loop until it is periodic. The loop is therefore seamless by
// construction; vexaloria_soundcheck measures the seam. All randomness comes from a fixed-seed
// generator of our own, so the output is the same on every machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "wav.h"

namespace {

// One sample rate serves rendering, filter coefficients and the file header, since `main` passes
// this constant to the WAV writer.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

// xorshift64*: deterministic across compilers and standard libraries.
class Rng {
public:
    // A state of zero would stay zero through all the shifts and give nothing but zeros, so a zero
    // seed is swapped for a fixed non-zero constant.
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // The three xor-shifts advance the state; the multiplication scrambles only the returned value
    // and is not stored. Changing any shift or the multiplier changes the noise and start phases
    // in the rendered clips.
    uint64_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    // Keeps the top 53 bits, as many as a double's mantissa holds, and scales by 2^-53. The result
    // is at least 0 and strictly below 1, so `floor(Uniform() * 32)` cannot reach 32.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t s_;
};

// Equal temperament around note 69 = 440 Hz: each 12 steps double the frequency, so note 57 gives
// 440 * 2^-1 = 220 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
// Rounds to the nearest sample, so 0.25 s becomes 11025. Lengths and positions both go through
// here and therefore round alike.
int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// ---- oscillators and envelopes -------------------------------------------------------------

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// Taking the fraction of the phase lets callers accumulate it without wrapping. The triangle
// starts at its peak: p = 0 gives 1, p = 0.25 gives 0 and p = 0.5 gives -1.
double Osc(Wave w, double phase) {  // phase in cycles
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Triangle: return 4.0 * std::fabs(p - 0.5) - 1.0;
        case Wave::Saw: return 2.0 * p - 1.0;
        case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
        case Wave::Pulse25: return p < 0.25 ? 1.0 : -1.0;
    }
    // Reached only if `w` holds a value outside the enumerators; it also gives every path a return
    // value.
    return 0.0;
}

// Attack, decay and release are times in seconds, while sustain is a level relative to the attack
// peak of 1.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    // gate: seconds the key is held; the note lasts gate + release and ends at exactly zero.
    double At(double t, double gate) const {
        // Level while the key is down. The strict comparisons mean that an attack or decay of zero
        // skips its branch and never divides by zero. With the default values, t = 0.055 is
        // halfway through the decay and gives 1 - 0.3 * 0.5 = 0.85.
        auto held = [&](double x) {
            if (x < attack) return x / attack;
            x -= attack;
            if (x < decay) return 1.0 - (1.0 - sustain) * (x / decay);
            return sustain;
        };
        if (t < 0.0) return 0.0;
        if (t < gate) return held(t);
        double r = t - gate;
        if (r >= release) return 0.0;
        // The release starts from whatever level the key had reached, not from sustain, so a note
        // let go during attack or decay does not jump. The bell in `MusicIntro` is released at 0.3
        // s, midway through its 0.6 s decay, at about 0.51.
        double startLevel = held(gate);
        double k = 1.0 - r / release;
        // Squaring makes the release fall fast and then flatten towards zero: halfway through, a
        // quarter of the start level is left.
        return startLevel * k * k;
    }
};

// One-pole low-pass with cutoff in Hz; state starts at zero for each voice.
struct OnePole {
    double z = 0.0;
    double Step(double x, double cutoff) {
        // The coefficient is worked out anew on each call, so the cutoff may glide from sample to
        // sample. The clamp at 0.45 * 44100 = 19845 Hz keeps it below half the sample rate; the
        // 20000 Hz default in `Synth` is therefore clamped too.
        double a = 1.0 - std::exp(-kTwoPi * std::min(cutoff, 0.45 * kRate) / kRate);
        z += a * (x - z);
        return z;
    }
};

// Two-pole resonator (band-pass) used for formants and metallic bodies.
struct Resonator {
    // The last two outputs, which feed back into the next one. Each formant or band needs its own
    // instance, called once per sample in order.
    double y1 = 0.0, y2 = 0.0;
    double Step(double x, double freq, double bandwidth) {
        // Pole radius: a narrower bandwidth brings it closer to 1 and makes the ringing longer,
        // with 90 Hz giving about 0.9936. The bandwidth must be positive, or the radius reaches 1
        // and the output no longer dies away.
        double r = std::exp(-kPi * bandwidth / kRate);
        double c = 2.0 * r * std::cos(kTwoPi * freq / kRate);
        // The factor (1 - r) lowers the input as the resonance sharpens, offsetting part of the
        // gain that a narrow band builds up.
        double y = (1.0 - r) * x + c * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// ---- instruments: each renders one note into its own buffer ----------------------------------

struct Synth {
    // The music functions fill this struct by position, with the envelope as a nested list. A
    // field inserted or moved here would silently shift the values in those lists.
    Wave wave = Wave::Saw;
    int voices = 1;          // detuned copies
    double detuneCents = 0;  // spread between copies
    Adsr env;
    double cutoff = 20000;   // low-pass start
    // Low-pass cutoff at the end of the release. Both cutoffs must be above zero because
    // `RenderNote` takes their ratio.
    double cutoffEnd = 20000;
    // A rate of 0 turns vibrato off. The depth is the swing to each side, in hundredths of a
    // semitone.
    double vibratoHz = 0, vibratoCents = 0;
    double gain = 1.0;
};

// Sums the detuned oscillators, filters them and applies the envelope, sample by sample. The
// buffer covers gate plus release, so it is longer than the held time, and `Loop::Add` takes care
// of any part that runs past the loop end.
Buffer RenderNote(const Synth& s, double midi, double gate, Rng& rng) {
    const double length = gate + s.env.release;
    // The extra sample lets the buffer reach the end of the release, where the envelope has come
    // down to zero or within rounding of it.
    const int n = Samples(length) + 1;
    Buffer out(static_cast<size_t>(n), 0.0f);
    const double f0 = MidiToHz(midi);
    std::vector<double> phase(static_cast<size_t>(s.voices));
    // Random start phases keep the copies from lining up in one loud peak at the onset. One number
    // is drawn per voice, so changing a voice count shifts every later draw from the same
    // generator.
    for (auto& p : phase) p = rng.Uniform();
    OnePole lp1, lp2;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double vib = s.vibratoHz > 0 ? std::pow(2.0, s.vibratoCents / 1200.0 * std::sin(kTwoPi * s.vibratoHz * t)) : 1.0;
        double x = 0.0;
        for (int v = 0; v < s.voices; ++v) {
            // Places the copies evenly from -0.5 to 0.5 of the detune width. Five voices at 18
            // cents sit at -9, -4.5, 0, 4.5 and 9 cents; a single voice stays in tune and avoids
            // the division by zero.
            double spread = s.voices > 1 ? (static_cast<double>(v) / (s.voices - 1) - 0.5) : 0.0;
            double f = f0 * vib * std::pow(2.0, spread * s.detuneCents / 1200.0);
            // Adding up the phase, rather than computing frequency times time, keeps the wave
            // continuous while vibrato moves the pitch.
            phase[static_cast<size_t>(v)] += f / kRate;
            x += Osc(s.wave, phase[static_cast<size_t>(v)]);
        }
        // Copies with unrelated phases add in power, not amplitude, so the square root keeps
        // loudness about equal for any voice count; four voices are halved.
        x /= std::sqrt(static_cast<double>(s.voices));
        double k = std::min(1.0, t / std::max(1e-3, length));
        // Glides by equal ratios instead of equal steps in Hz, which sounds even to the ear. From
        // 900 to 1400 Hz the midpoint is about 1122 Hz, not 1150.
        double cut = s.cutoff * std::pow(s.cutoffEnd / s.cutoff, k);
        // Two one-pole stages in series give a slope twice as steep as one.
        x = lp2.Step(lp1.Step(x, cut), cut);
        out[static_cast<size_t>(i)] = static_cast<float>(x * s.env.At(t, gate) * s.gain);
    }
    return out;
}

// A sine whose pitch drops quickly, which makes the beater attack and the low body in one
// oscillator. It draws no random numbers, so every kick of the same gain is identical.
Buffer RenderKick(double gain) {
    const int n = Samples(0.45);
    Buffer out(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Starts at 158 Hz and settles towards 48 Hz; after 0.1 s it is already near 55 Hz.
        double f = 48.0 + 110.0 * std::exp(-t * 28.0);
        phase += f / kRate;
        // A 3 ms ramp avoids a click at the start, the exponential shapes the decay, and the last
        // factor pulls the end to zero. Its 0.45 must match the buffer length above.
        double amp = std::min(1.0, t / 0.003) * std::exp(-t * 9.0) * (1.0 - t / 0.45);
        out[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * phase) * amp * gain);
    }
    return out;
}

// Filtered noise for the wires plus a short sine at `tone` for the drum body. Each hit takes 11025
// numbers from the caller's generator, so successive hits differ and the order of calls affects
// everything rendered later.
Buffer RenderSnare(double gain, Rng& rng, double tone = 185.0) {
    const int n = Samples(0.25);
    Buffer out(static_cast<size_t>(n));
    OnePole lp;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double noise = lp.Step(rng.Bipolar(), 6000.0);
        phase += tone / kRate;
        double body = std::sin(kTwoPi * phase) * std::exp(-t * 30.0);
        // The 0.25 here is the buffer length in seconds; the two must change together for the hit
        // to end at zero.
        double amp = std::min(1.0, t / 0.002) * (1.0 - t / 0.25);
        out[static_cast<size_t>(i)] = static_cast<float>((noise * std::exp(-t * 18.0) * 0.8 + body * 0.5) * amp * gain);
    }
    return out;
}

// The length follows from the decay: 0.05 gives 0.15 s. After three time constants the exponential
// still holds about 5 percent, and the linear factor in the envelope takes that to zero.
Buffer RenderHat(double gain, Rng& rng, double decay = 0.05) {
    const int n = Samples(decay * 3.0);
    Buffer out(static_cast<size_t>(n));
    OnePole lp, smooth;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double w = rng.Bipolar();
        // What the low-pass lets through is subtracted from the input, leaving mainly the part
        // above 5 kHz.
        double hp = w - lp.Step(w, 5000.0);  // crude high-pass
        double x = smooth.Step(hp, 12000.0);
        double amp = std::min(1.0, t / 0.0015) * std::exp(-t / decay) * (1.0 - t / (decay * 3.0));
        out[static_cast<size_t>(i)] = static_cast<float>(x * amp * gain);
    }
    return out;
}

// ---- circular loop mixing -------------------------------------------------------------------

struct Loop {
    double bpm;
    int beatsPerBar;
    int bars;
    Buffer mix;
    Loop(double bpm_, int beats, int bars_) : bpm(bpm_), beatsPerBar(beats), bars(bars_) {
        // `LengthSamples` reads the tempo, beats and bars, so the buffer can be sized only after
        // those members are set. The size then stays fixed, as `Add` and `Echo` use it as the loop
        // length.
        mix.assign(static_cast<size_t>(LengthSamples()), 0.0f);
    }
    double Beat() const { return 60.0 / bpm; }
    // At 72 bpm with 4 bars of 4 beats this is 60 / 72 * 16 = 13.33 s, or 588000 samples.
    int LengthSamples() const { return Samples(Beat() * beatsPerBar * bars); }
    // Adds a rendered note at a position in beats; the tail wraps around the loop.
    void Add(const Buffer& note, double beat) {
        const int n = static_cast<int>(mix.size());
        // The beat must not be negative, because the remainder would be negative as well. In
        // `MusicIntro` the pad of the last bar starts at 10 s and lasts about 4.63 s, so its last
        // 1.3 s lands at the start of the 13.33 s loop.
        int start = Samples(beat * Beat()) % n;
        for (size_t i = 0; i < note.size(); ++i)
            mix[static_cast<size_t>((start + static_cast<int>(i)) % n)] += note[i];
    }
    // Feedback echo computed around the loop until it is periodic.
    void Echo(double delayBeats, double feedback, double wet) {
        const int n = static_cast<int>(mix.size());
        const int d = Samples(delayBeats * Beat());
        // `dry` stays untouched as the source, while `y` is updated in place and carries the echo
        // from one pass to the next.
        Buffer dry = mix, y = mix;
        // The first `d` samples read the loop's end as the previous pass left it, so one pass is
        // not enough. Each pass shrinks the remaining error by at least the feedback factor; at
        // 0.5, twelve passes leave at most 1/4096 of it. This needs feedback below 1.
        for (int pass = 0; pass < 12; ++pass)
            for (int i = 0; i < n; ++i) {
                // The remainder of a negative number is negative in C++, hence the added `n`: with
                // n = 10, i = 2 and d = 5, -3 becomes 7.
                int j = ((i - d) % n + n) % n;
                y[static_cast<size_t>(i)] = dry[static_cast<size_t>(i)] + static_cast<float>(feedback) * y[static_cast<size_t>(j)];
            }
        // `y` already contains the dry signal, so the direct sound keeps its full level and `wet`
        // scales only the repeats. With feedback and wet both 0.45, the first repeat comes in at
        // about 0.2.
        for (int i = 0; i < n; ++i)
            mix[static_cast<size_t>(i)] = static_cast<float>(dry[static_cast<size_t>(i)] * (1.0 - wet) + y[static_cast<size_t>(i)] * wet);
    }
};

// Soft saturation then normalisation to a target peak; keeps every sample off full scale.
void Finish(Buffer& b, double targetPeak, double drive = 1.0) {
    double peak = 0.0;
    for (float x : b) peak = std::max(peak, static_cast<double>(std::fabs(x)));
    // A silent buffer is left as it is, since the steps below divide by the peak.
    if (peak <= 0.0) return;
    // Dividing by tanh(drive) maps the old peak to 1, while quieter samples are lifted: at drive
    // 2, a sample at half the peak comes out at about 0.79. The drive must not be zero. Each
    // sample depends only on itself and the peak, so zero stays zero and a loop seam is not
    // disturbed.
    for (float& x : b) x = static_cast<float>(std::tanh(drive * x / peak) / std::tanh(drive));
    peak = 0.0;
    for (float x : b) peak = std::max(peak, static_cast<double>(std::fabs(x)));
    for (float& x : b) x = static_cast<float>(x / peak * targetPeak);
}

// A chord as MIDI notes.
using Chord = std::vector<int>;

// ---- the six music loops --------------------------------------------------------------------

Buffer MusicIntro() {
    // Each clip that uses randomness seeds its own generator, so its samples do not depend on
    // which other clips are rendered or in what order.
    Rng rng(101);
    Loop loop(72.0, 4, 4);  // 13.3 s, airy and slow
    Synth pad{Wave::Saw, 5, 18.0, {1.2, 0.8, 0.8, 1.8}, 900.0, 1400.0, 0.3, 6.0, 0.16};
    Synth air{Wave::Triangle, 3, 8.0, {0.9, 0.5, 0.7, 1.6}, 3000.0, 3000.0, 0.0, 0.0, 0.10};
    Synth bell{Wave::Sine, 1, 0.0, {0.004, 0.6, 0.0, 0.6}, 8000.0, 8000.0, 0.0, 0.0, 0.22};
    // One chord per bar, and each needs four notes because the `air` voice below takes the one at
    // index 3.
    const std::vector<Chord> chords = {{57, 60, 64, 69}, {53, 57, 60, 65}, {48, 55, 60, 64}, {55, 59, 62, 67}};  // Am F C G
    for (int bar = 0; bar < 4; ++bar) {
        // Held for 3.4 beats and then released over 1.8 s, each chord rings well into the next bar
        // and blends with it.
        for (int note : chords[static_cast<size_t>(bar)]) loop.Add(RenderNote(pad, note, loop.Beat() * 3.4, rng), bar * 4.0);
        loop.Add(RenderNote(air, chords[static_cast<size_t>(bar)][3] + 12, loop.Beat() * 3.0, rng), bar * 4.0 + 0.5);
    }
    const int melody[] = {81, 76, 77, 72, 76, 79, 74, 71};
    // One bell every two beats, with every second one half a beat late: i = 3 falls on beat 6.5.
    for (int i = 0; i < 8; ++i) loop.Add(RenderNote(bell, melody[i], 0.3, rng), i * 2.0 + (i % 2 ? 0.5 : 0.0));
    // The echo has to follow the last `Add`, because it works on the mix as it stands, and precede
    // `Finish`, because it changes the peak.
    loop.Echo(0.75, 0.45, 0.45);
    Finish(loop.mix, 0.7, 1.2);
    return loop.mix;
}

// Builds the bars from bass, drums and chord stabs, then lays the lead over them. The bass roots
// and chords are parallel lists indexed by bar, so both need eight entries.
Buffer MusicStart() {
    Rng rng(202);
    Loop loop(128.0, 4, 8);  // 15 s, bouncy title theme in C major
    Synth bass{Wave::Square, 1, 0.0, {0.004, 0.12, 0.5, 0.05}, 900.0, 500.0, 0.0, 0.0, 0.35};
    Synth stab{Wave::Saw, 3, 12.0, {0.005, 0.15, 0.3, 0.12}, 2500.0, 1200.0, 0.0, 0.0, 0.12};
    Synth lead{Wave::Pulse25, 1, 0.0, {0.01, 0.1, 0.7, 0.08}, 4000.0, 3000.0, 5.5, 18.0, 0.22};
    const int roots[] = {36, 43, 45, 41, 36, 43, 41, 43};  // C G Am F C G F G
    const std::vector<Chord> chords = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                                       {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67}};
    for (int bar = 0; bar < 8; ++bar) {
        double b0 = bar * 4.0;
        int r = roots[bar];
        const double pattern[] = {0.0, 0.75, 1.5, 2.0, 2.75, 3.5};
        const int octave[] = {0, 12, 0, 0, 12, 7};
        // `pattern` gives the beat within the bar and `octave` the semitones above the root; they
        // are read in pairs, so k = 1 plays the root an octave up at beat 0.75.
        for (int k = 0; k < 6; ++k) loop.Add(RenderNote(bass, r + octave[k], loop.Beat() * 0.35, rng), b0 + pattern[k]);
        for (int k = 0; k < 4; ++k) loop.Add(RenderKick(0.8), b0 + k);
        loop.Add(RenderSnare(0.35, rng), b0 + 1.0);
        loop.Add(RenderSnare(0.35, rng), b0 + 3.0);
        for (int k = 0; k < 4; ++k) loop.Add(RenderHat(0.12, rng), b0 + k + 0.5);
        for (int note : chords[static_cast<size_t>(bar)]) {
            loop.Add(RenderNote(stab, note, loop.Beat() * 0.2, rng), b0 + 0.5);
            loop.Add(RenderNote(stab, note, loop.Beat() * 0.2, rng), b0 + 2.5);
        }
    }
    // An eight-bar hook: (beat, note, length in beats)
    struct N { double beat; int note; double len; };
    // Beats count from the start of the phrase, which spans 16 beats and is played twice to fill
    // the eight bars.
    const N hook[] = {{0, 72, 0.5}, {0.5, 76, 0.5}, {1, 79, 1}, {2.5, 76, 0.5}, {3, 79, 1},
                      {4, 79, 0.5}, {4.5, 83, 0.5}, {5, 86, 1}, {6.5, 83, 0.5}, {7, 79, 1},
                      {8, 81, 0.5}, {8.5, 79, 0.5}, {9, 76, 1}, {10.5, 72, 0.5}, {11, 76, 1},
                      {12, 77, 0.5}, {12.5, 76, 0.5}, {13, 74, 1.5}, {15, 71, 0.75}};
    // The second time round, the notes from beat 12 on are two semitones higher, so 77 becomes 79.
    // Holding each for 0.9 of its length leaves a small gap before the next.
    for (int half = 0; half < 2; ++half)
        for (const N& n : hook) loop.Add(RenderNote(lead, n.note + (half && n.beat >= 12 ? 2 : 0), loop.Beat() * n.len * 0.9, rng), half * 16.0 + n.beat);
    loop.Echo(0.75, 0.25, 0.2);
    Finish(loop.mix, 0.72, 1.3);
    return loop.mix;
}

// Slow sustained chords with a few randomly placed blips on top. The blips draw from the same
// generator as the notes before them, so changing a voice count above also moves the blips.
Buffer MusicControlRoom() {
    Rng rng(303);
    Loop loop(76.0, 4, 4);  // 12.6 s, calm ambience in D dorian
    Synth keys{Wave::Sine, 2, 6.0, {0.01, 1.2, 0.25, 1.0}, 3000.0, 1500.0, 0.0, 0.0, 0.18};
    Synth sub{Wave::Triangle, 1, 0.0, {0.3, 0.5, 0.8, 0.8}, 400.0, 400.0, 0.0, 0.0, 0.35};
    Synth blip{Wave::Sine, 1, 0.0, {0.003, 0.15, 0.0, 0.15}, 6000.0, 6000.0, 0.0, 0.0, 0.12};
    Synth hum{Wave::Saw, 4, 10.0, {1.5, 0.5, 0.9, 1.5}, 500.0, 700.0, 0.2, 4.0, 0.07};
    const std::vector<Chord> chords = {{62, 65, 69, 72}, {55, 59, 62, 65}, {57, 60, 64, 67}, {55, 59, 62, 65}};  // Dm7 G7 Am7 G7
    const int roots[] = {38, 43, 45, 43};
    for (int bar = 0; bar < 4; ++bar) {
        double b0 = bar * 4.0;
        loop.Add(RenderNote(sub, roots[bar], loop.Beat() * 3.5, rng), b0);
        loop.Add(RenderNote(hum, roots[bar] + 12, loop.Beat() * 3.0, rng), b0);
        // The four chord notes enter a quarter of a beat apart, giving a rolled chord instead of a
        // block.
        for (int k = 0; k < 4; ++k) loop.Add(RenderNote(keys, chords[static_cast<size_t>(bar)][static_cast<size_t>(k)], loop.Beat() * 1.5, rng), b0 + 0.25 * k);
        loop.Add(RenderNote(keys, chords[static_cast<size_t>(bar)][1] + 12, loop.Beat() * 0.8, rng), b0 + 2.5);
    }
    const int scale[] = {74, 76, 77, 79, 81, 83, 84, 86};
    for (int i = 0; i < 10; ++i) {
        // Picks one of 32 half-beat positions, from 0 to 15.5, which covers the 16-beat loop. A
        // draw of 0.5 gives floor(16) * 0.5 = beat 8. Two blips may land on the same beat and
        // simply add up.
        double beat = std::floor(rng.Uniform() * 32.0) * 0.5;
        // The 8 must stay equal to the number of notes in `scale`.
        int note = scale[static_cast<size_t>(rng.Next() % 8)];
        loop.Add(RenderNote(blip, note, 0.08, rng), beat);
    }
    loop.Echo(1.5, 0.5, 0.5);
    Finish(loop.mix, 0.65, 1.1);
    return loop.mix;
}

// One arrangement shared by three routes; the style row sets tempo, key, waveforms and
// progression, and `which` also switches bass and chord rhythm. `which` must be 1, 2 or 3, as it
// indexes the tables after subtracting 1.
Buffer MusicRoute(int which) {
    Rng rng(400 + static_cast<uint64_t>(which));
    // `key` is the MIDI note of the bass root, `minor` selects both the progression and the chord
    // qualities, and `echo` is the delay in beats.
    struct Style { double bpm; int key; Wave bassWave; Wave arpWave; bool minor; bool sixteenthHats; double echo; };
    const Style styles[] = {
        {140.0, 40, Wave::Saw, Wave::Pulse25, true, false, 0.75},    // Route1: E minor, driving
        {120.0, 43, Wave::Square, Wave::Square, false, false, 0.5},  // Route2: G major, funky
        {160.0, 46, Wave::Saw, Wave::Saw, true, true, 0.75},         // Route3: B-flat minor, urgent
    };
    const Style& st = styles[which - 1];
    Loop loop(st.bpm, 4, 8);
    Synth bass{st.bassWave, 2, 7.0, {0.004, 0.1, 0.6, 0.04}, 1200.0, 500.0, 0.0, 0.0, 0.3};
    Synth arp{st.arpWave, 1, 0.0, {0.003, 0.08, 0.3, 0.05}, 3500.0, 2000.0, 0.0, 0.0, 0.10};
    Synth pad{Wave::Saw, 4, 14.0, {0.4, 0.6, 0.7, 0.6}, 1200.0, 1800.0, 0.0, 0.0, 0.07};
    Synth lead{Wave::Square, 2, 9.0, {0.01, 0.15, 0.6, 0.1}, 3000.0, 2500.0, 6.0, 15.0, 0.15};
    // Chord offsets from the key, one per bar.
    const int minorProg[] = {0, 0, 8, 8, 3, 3, 10, 7};  // i i VI VI III III VII v
    const int majorProg[] = {0, 0, 5, 5, 9, 9, 7, 7};   // I I IV IV vi vi V V
    const int* prog = st.minor ? minorProg : majorProg;
    for (int bar = 0; bar < 8; ++bar) {
        double b0 = bar * 4.0;
        int root = st.key + prog[bar];
        // Offsets 0 and 7 carry minor chords in a minor key, and only offset 9 does in a major
        // key. New offsets in the progressions need to be reflected here.
        bool minorChord = st.minor ? (prog[bar] == 0 || prog[bar] == 7) : (prog[bar] == 9);
        // Root, third and fifth two octaves above the bass. For Route1, bar 0 gives 64, 67, 71
        // (minor), and the third bar, with root 48, gives 72, 76, 79 (major).
        Chord chord = {root + 24, root + 24 + (minorChord ? 3 : 4), root + 31};
        // bass line
        if (which == 2) {
            const double pat[] = {0.0, 0.75, 1.5, 2.0, 2.5, 3.25};
            const int oct[] = {0, 0, 12, 0, 7, 10};
            for (int k = 0; k < 6; ++k) loop.Add(RenderNote(bass, root + oct[k], loop.Beat() * 0.3, rng), b0 + pat[k]);
        } else {
            // Steady eighth notes, with the fourth and eighth of each bar an octave up.
            for (int k = 0; k < 8; ++k) loop.Add(RenderNote(bass, root + (k % 4 == 3 ? 12 : 0), loop.Beat() * 0.4, rng), b0 + 0.5 * k);
        }
        // drums
        for (int k = 0; k < 4; ++k) loop.Add(RenderKick(0.85), b0 + k);
        loop.Add(RenderSnare(0.4, rng, which == 3 ? 210.0 : 185.0), b0 + 1.0);
        loop.Add(RenderSnare(0.4, rng, which == 3 ? 210.0 : 185.0), b0 + 3.0);
        if (st.sixteenthHats) {
            // Fifteen sixteenths from 0.25 to 3.75, leaving the first beat of the bar to the kick,
            // with two alternating levels.
            for (int k = 0; k < 15; ++k) loop.Add(RenderHat(k % 2 ? 0.07 : 0.1, rng, 0.03), b0 + 0.25 * (k + 1));
        } else {
            for (int k = 0; k < 4; ++k) loop.Add(RenderHat(0.12, rng), b0 + k + 0.5);
        }
        // arpeggio in sixteenths (Route1, Route3) or stabs (Route2)
        if (which == 2) {
            for (int note : chord) {
                loop.Add(RenderNote(arp, note, loop.Beat() * 0.15, rng), b0 + 0.5);
                loop.Add(RenderNote(arp, note, loop.Beat() * 0.15, rng), b0 + 1.75);
                loop.Add(RenderNote(arp, note, loop.Beat() * 0.15, rng), b0 + 3.5);
            }
        } else {
            for (int k = 0; k < 16; ++k) {
                // Steps through the three chord notes and moves up an octave on every other group
                // of three: k = 0 to 2 low, 3 to 5 high, 6 to 8 low. Sixteen is not a multiple of
                // three, so each bar restarts the pattern.
                int note = chord[static_cast<size_t>(k % 3)] + ((k / 3) % 2 ? 12 : 0);
                loop.Add(RenderNote(arp, note, loop.Beat() * 0.18, rng), b0 + 0.25 * k);
            }
        }
        for (int note : chord) loop.Add(RenderNote(pad, note - 12, loop.Beat() * 3.5, rng), b0);
    }
    // A short lead motif in the second half, different per route.
    const int motifs[3][8] = {{7, 10, 12, 15, 14, 12, 10, 7}, {4, 7, 9, 7, 12, 11, 9, 7}, {12, 15, 17, 15, 19, 17, 15, 12}};
    for (int i = 0; i < 8; ++i) {
        // The motif is counted from the key, not from the chord of the bar. Route1 starts at 40 +
        // 24 + 7 = 71.
        int scaleNote = st.key + 24 + motifs[which - 1][i];
        // Starts at beat 16, the fifth bar, with a note every two beats, so the last falls on beat
        // 30 of 32.
        loop.Add(RenderNote(lead, scaleNote, loop.Beat() * 0.8, rng), 16.0 + i * 2.0);
    }
    loop.Echo(st.echo, 0.3, 0.22);
    Finish(loop.mix, 0.72, 1.4);
    return loop.mix;
}

// ---- effects --------------------------------------------------------------------------------

Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0.0f); }

// Fades both ends to zero so no effect starts or stops with a click.
void Fade(Buffer& b, double in, double out) {
    // The fade is cut to the buffer length, so a short clip is not overrun. A fade of 0 s gives a
    // count of 0; its loop does not run and nothing is divided by zero.
    int ni = std::min<int>(Samples(in), static_cast<int>(b.size()));
    int no = std::min<int>(Samples(out), static_cast<int>(b.size()));
    for (int i = 0; i < ni; ++i) b[static_cast<size_t>(i)] *= static_cast<float>(static_cast<double>(i) / ni);
    // Counts back from the last sample, which is multiplied by exactly 0.
    for (int i = 0; i < no; ++i) b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(static_cast<double>(i) / no);
}

// Mixes decaying partials, a noise burst and a low sine. Variant 1 uses low partials and darker
// noise, and any other value selects the higher, brighter set.
Buffer Collision(int variant) {
    Rng rng(500 + static_cast<uint64_t>(variant));
    const double len = variant == 1 ? 0.55 : 0.7;
    Buffer b = Silence(len);
    const double partials1[] = {180.0, 327.0, 517.0, 853.0, 1210.0};
    const double partials2[] = {610.0, 977.0, 1480.0, 2210.0, 3120.0};
    const double* partials = variant == 1 ? partials1 : partials2;
    OnePole lp;
    double thump = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = 0.0;
        // Higher partials are quieter and die sooner: the decay rate climbs from 6 to 22 and the
        // level falls to 1 / 2.6. The phase offset of k radians keeps them from all starting
        // together.
        for (int k = 0; k < 5; ++k) x += std::sin(kTwoPi * partials[k] * t + k) * std::exp(-t * (6.0 + 4.0 * k)) / (1.0 + 0.4 * k);
        double noise = lp.Step(rng.Bipolar(), variant == 1 ? 1500.0 : 5000.0) * std::exp(-t * 25.0) * 2.5;
        thump += (variant == 1 ? 70.0 : 110.0) / kRate;
        double body = std::sin(kTwoPi * thump) * std::exp(-t * 14.0) * 1.2;
        // Because of those offsets the sum is not zero at t = 0; the 2 ms ramp is what makes the
        // clip start silently.
        b[i] = static_cast<float>((x * 0.6 + noise + body) * std::min(1.0, t / 0.002));
    }
    // Fading comes before `Finish`, so the target peak is measured on the faded clip, and the zero
    // at the end stays zero.
    Fade(b, 0.0, 0.05);
    Finish(b, 0.85, 2.0);
    return b;
}

// Low-passed noise over a falling sine. The noise cutoff drops from 4200 towards 200 Hz and the
// sine from 100 towards 30 Hz, so the clip grows darker as it fades.
Buffer ImpactBomb() {
    Rng rng(600);
    Buffer b = Silence(1.5);
    OnePole lp1, lp2;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double cutoff = 200.0 + 4000.0 * std::exp(-t * 10.0);
        double noise = lp2.Step(lp1.Step(rng.Bipolar(), cutoff), cutoff) * std::exp(-t * 2.8) * 3.0;
        phase += (30.0 + 70.0 * std::exp(-t * 8.0)) / kRate;
        double boom = std::sin(kTwoPi * phase) * std::exp(-t * 3.5);
        b[i] = static_cast<float>((noise + boom) * std::min(1.0, t / 0.003));
    }
    Fade(b, 0.0, 0.2);
    Finish(b, 0.85, 2.5);
    return b;
}

// A voice-like "a-u-a": a glottal pulse train through two gliding formants.
Buffer Aua(int variant) {
    Rng rng(700 + static_cast<uint64_t>(variant));
    const double len = variant == 1 ? 0.65 : 0.5;
    const double pitchScale = variant == 1 ? 1.0 : 1.55;
    const double formantScale = variant == 1 ? 1.0 : 1.3;
    Buffer b = Silence(len);
    Resonator f1, f2, f3;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Position in the clip from 0 to 1. Pitch, vowel and loudness all follow it, so a change
        // of length stretches the whole cry.
        double k = t / len;
        // pitch: jumps up at the start, falls away like a cry
        double f0 = pitchScale * (220.0 + 160.0 * std::exp(-std::pow((k - 0.25) / 0.18, 2.0)) - 60.0 * k);
        phase += f0 * (1.0 + 0.01 * std::sin(kTwoPi * 7.0 * t)) / kRate;
        double p = phase - std::floor(phase);
        // A half-sine for 60 percent of the cycle, then closed. Its average is 0.6 * 2 / pi, about
        // 0.382, so subtracting 0.38 removes nearly all the constant offset before the filters.
        // The little noise adds breath.
        double glottal = (p < 0.6 ? std::sin(kPi * p / 0.6) : 0.0) - 0.38 + rng.Bipolar() * 0.05;
        // vowel: a (800/1200) -> u (350/700) -> a, smooth
        double u = std::exp(-std::pow((k - 0.5) / 0.16, 2.0));
        // `u` peaks at 1 in the middle of the clip, where this formant drops from 800 to 350 Hz
        // and the next from 1250 to 700 Hz; the second variant multiplies these by 1.3.
        double F1 = formantScale * (800.0 - 450.0 * u);
        double F2 = formantScale * (1250.0 - 550.0 * u);
        double F3 = formantScale * 2600.0;
        double x = f1.Step(glottal, F1, 90.0) * 1.0 + f2.Step(glottal, F2, 120.0) * 0.7 + f3.Step(glottal, F3, 200.0) * 0.25;
        // The sine arch reaches zero at k = 1 / 1.05, about 0.95, and the clamp holds it there, so
        // the last few percent are silent. The first 5 percent get an extra ramp.
        double amp = std::sin(kPi * std::min(1.0, k * 1.05)) * (k < 0.05 ? k / 0.05 : 1.0);
        b[i] = static_cast<float>(x * std::max(0.0, amp));
    }
    Fade(b, 0.01, 0.04);
    Finish(b, 0.8, 1.5);
    return b;
}

// Adds each struck note into one buffer, so notes may overlap. `decay` is the time in seconds for
// a note to fall to about 37 percent.
Buffer Bell(const std::vector<std::pair<double, double>>& notes, double len, double decay) {
    // notes: (start seconds, frequency)
    Buffer b = Silence(len);
    for (auto [start, f] : notes) {
        int s0 = Samples(start);
        // Starting at the note's own offset lets it ring to the end of the clip; a start beyond
        // the end adds nothing. Starts must not be negative, since the index is unsigned.
        for (size_t i = static_cast<size_t>(s0); i < b.size(); ++i) {
            double t = static_cast<double>(i - static_cast<size_t>(s0)) / kRate;
            double env = std::min(1.0, t / 0.003) * std::exp(-t / decay);
            // The overtones at 2.76 and 5.4 times the pitch are not whole multiples, which gives
            // the metallic ring. They fade faster than the fundamental, leaving a nearly pure
            // tone.
            double x = std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * f * 2.76 * t) * std::exp(-t * 6.0) +
                       0.15 * std::sin(kTwoPi * f * 5.4 * t) * std::exp(-t * 12.0);
            b[i] += static_cast<float>(x * env);
        }
    }
    Fade(b, 0.0, 0.05);
    Finish(b, 0.8, 1.0);
    return b;
}

// A very short sine burst mixed with filtered noise. `noiseAmount` is relative to the sine, and
// with 0.8 ms of attack and a decay rate of 90 only about 4 percent is left after 35 ms.
Buffer Click(double freq, double len, double noiseAmount, uint64_t seed) {
    Rng rng(seed);
    Buffer b = Silence(len);
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.0008) * std::exp(-t * 90.0);
        double x = std::sin(kTwoPi * freq * t) + noiseAmount * lp.Step(rng.Bipolar(), 8000.0);
        b[i] = static_cast<float>(x * env);
    }
    Fade(b, 0.0, 0.01);
    Finish(b, 0.7, 1.0);
    return b;
}

// A tone gliding between two positive frequencies under a half-sine envelope that is silent at
// both ends. The level is left as it is, so callers run `Finish` on the result or on the mix they
// put it in.
Buffer Sweep(double f0, double f1, double len, Wave w, double gain = 1.0) {
    Buffer b = Silence(len);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / len;
        // Equal ratios per unit of time: from 900 to 1500 Hz the midpoint is about 1162 Hz.
        phase += (f0 * std::pow(f1 / f0, k)) / kRate;
        double env = std::sin(kPi * k);
        b[i] = static_cast<float>(Osc(w, phase) * env * gain);
    }
    return b;
}

Buffer TabSwitch() {
    Buffer b = Sweep(900.0, 1500.0, 0.07, Wave::Sine);
    Finish(b, 0.6, 1.0);
    return b;
}

// Two clicks 45 ms apart, the second higher. The first loop has no limit on `b`, so it relies on
// the 35 ms click being shorter than the 90 ms buffer.
Buffer ToggleClick() {
    Buffer a = Click(1800.0, 0.035, 0.3, 801);
    Buffer c = Click(2400.0, 0.035, 0.3, 802);
    Buffer b = Silence(0.09);
    for (size_t i = 0; i < a.size(); ++i) b[i] += a[i];
    size_t off = static_cast<size_t>(Samples(0.045));
    for (size_t i = 0; i < c.size() && off + i < b.size(); ++i) b[off + i] += c[i];
    Fade(b, 0.0, 0.005);
    Finish(b, 0.65, 1.0);
    return b;
}

// Two bell notes with a noisy click in front, which begins 30 ms before the first bell. Both parts
// arrive already normalised, so the factor 0.5 is a true balance between them, and the sum is
// normalised again.
Buffer CashRegister() {
    Buffer b = Bell({{0.03, 2637.0}, {0.11, 3951.0}}, 0.7, 0.18);
    Buffer c = Click(1500.0, 0.04, 1.0, 803);
    for (size_t i = 0; i < c.size(); ++i) b[i] += c[i] * 0.5f;
    Finish(b, 0.8, 1.0);
    return b;
}

Buffer Siren() {
    Buffer b = Silence(2.6);
    double phase = 0.0;
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Swings between 520 and 1040 Hz 0.8 times a second. The shift of a quarter turn makes it
        // start at the lowest pitch.
        double f = 780.0 + 260.0 * std::sin(kTwoPi * 0.8 * t - kPi / 2);
        phase += f / kRate;
        double x = lp.Step(Osc(Wave::Triangle, phase) * 0.7 + Osc(Wave::Square, phase) * 0.3, 3500.0);
        // The 2.6 repeats the clip length given to `Silence`; if one changes, the other must too,
        // or the fade-out no longer ends with the clip.
        double env = std::min(1.0, t / 0.15) * std::min(1.0, (2.6 - t) / 0.4);
        b[i] = static_cast<float>(x * env);
    }
    Finish(b, 0.75, 1.2);
    return b;
}

// Two sawtooth tones a major third apart, low-passed twice. The envelope's 0.75 is the clip length
// and must follow it.
Buffer Horn() {
    Buffer b = Silence(0.75);
    double p1 = 0.0, p2 = 0.0;
    OnePole lp1, lp2;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        p1 += 311.1 / kRate;
        p2 += 392.0 / kRate;
        double x = Osc(Wave::Saw, p1) + Osc(Wave::Saw, p2);
        x = lp2.Step(lp1.Step(x, 1800.0), 1800.0);
        double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.75 - t) / 0.08);
        b[i] = static_cast<float>(x * env);
    }
    Finish(b, 0.8, 1.5);
    return b;
}

Buffer NoiseSweep(double len, double c0, double c1, double attackShare, uint64_t seed, double rumble) {
    Rng rng(seed);
    Buffer b = Silence(len);
    Resonator band;
    OnePole lp;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / len;
        double c = c0 * std::pow(c1 / c0, k);
        double w = rng.Bipolar();
        // The bandwidth is 60 percent of the centre, so the band widens as it climbs. `rumble`
        // scales the low noise here and the 45 Hz sine below; at 0 both vanish.
        double x = band.Step(w, c, c * 0.6) * 4.0 + lp.Step(w, 300.0) * rumble;
        phase += 45.0 / kRate;
        x += rumble * 0.3 * std::sin(kTwoPi * phase);
        // A quarter sine up and a quarter cosine down, both 1 where they meet, so the level does
        // not jump. Squaring it below softens both ends.
        double env = k < attackShare ? std::sin(0.5 * kPi * k / attackShare) : std::cos(0.5 * kPi * (k - attackShare) / (1.0 - attackShare));
        b[i] = static_cast<float>(x * env * env);
    }
    Finish(b, 0.8, 1.5);
    return b;
}

Buffer CameraFlash() {
    Buffer whine = Sweep(1000.0, 6000.0, 0.45, Wave::Sine, 0.5);
    Buffer shutter = Click(3000.0, 0.08, 2.0, 804);
    // The shutter first, on the moment of the photo; then the flash recharging.
    Buffer b = Silence(0.65);
    for (size_t i = 0; i < shutter.size() && i < b.size(); ++i) b[i] += shutter[i];
    // The whine starts at 0.08 s, just as the shutter click runs out, and ends at 0.53 s, leaving
    // a short silence before the clip's end.
    size_t off = static_cast<size_t>(Samples(0.08));
    for (size_t i = 0; i < whine.size() && off + i < b.size(); ++i) b[off + i] += whine[i] * 0.6f;
    Fade(b, 0.002, 0.02);
    Finish(b, 0.8, 1.0);
    return b;
}

// The keys must match the `name` values in the catalogue exactly. `main` walks the catalogue and
// not this table, so a generator without an entry there is never run. Building the map renders
// nothing; each clip is made when its function is called.
std::map<std::string, std::function<Buffer()>> Generators() {
    return {
        {"Intro", MusicIntro},
        {"Start", MusicStart},
        {"ControlRoom", MusicControlRoom},
        {"Route1", [] { return MusicRoute(1); }},
        {"Route2", [] { return MusicRoute(2); }},
        {"Route3", [] { return MusicRoute(3); }},
        {"uiInfo", [] { return Bell({{0.0, 880.0}, {0.07, 1318.5}}, 0.35, 0.09); }},
        {"collision_1", [] { return Collision(1); }},
        {"collision_2", [] { return Collision(2); }},
        {"ImpactBomb", ImpactBomb},
        {"aua_1", [] { return Aua(1); }},
        {"aua_2", [] { return Aua(2); }},
        {"ok", [] { return Bell({{0.0, 1046.5}, {0.12, 1568.0}}, 0.8, 0.22); }},
        {"buttonClick", [] { return Click(2000.0, 0.06, 0.4, 805); }},
        {"buttonBack", [] { return Click(1200.0, 0.07, 0.2, 806); }},
        {"tabSwitch", TabSwitch},
        {"toggleClick", ToggleClick},
        {"cashRegister", CashRegister},
        {"siren", Siren},
        {"horn", Horn},
        {"rocketLaunch", [] { return NoiseSweep(2.0, 300.0, 3000.0, 0.55, 807, 1.5); }},
        {"cameraFlash", CameraFlash},
        {"whoosh", [] { return NoiseSweep(0.8, 500.0, 2500.0, 0.5, 808, 0.0); }},
    };
}

// The member `key` of a catalogue entry when it is a string; nullptr otherwise.
const std::string* StringField(const nlohmann::json& entry, const char* key) {
    // The pointer returned below refers to the string inside the JSON tree, so it is usable only
    // while that tree exists and is not changed.
    if (!entry.is_object()) return nullptr;
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

// Exit status is 2 for wrong arguments, 1 for an unusable catalogue or any failed clip, and 0 when
// every entry was written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vexaloria_synth <sounds.json> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    // Anything but an object at the top level is treated like a missing list. The end check in the
    // next condition must come first, because the iterator is dereferenced after it.
    const auto sounds = root.is_object() ? root.find("sounds") : root.end();
    if (sounds == root.end() || !sounds->is_array()) {
        std::cerr << argv[1] << ": no \"sounds\" list\n";
        return 1;
    }
    // Also creates missing parent folders, and an existing folder is no error.
    std::filesystem::create_directories(argv[2]);
    const auto generators = Generators();
    // A bad entry is reported and counted but does not stop the run, so one pass shows all
    // problems and still writes the other clips.
    int failures = 0;
    for (const auto& entry : *sounds) {
        const std::string* name = StringField(entry, "name");
        const std::string* file = StringField(entry, "file");
        if (!name || !file) {
            std::cerr << "entry without name or file\n";
            ++failures;
            continue;
        }
        auto it = generators.find(*name);
        if (it == generators.end()) {
            std::cerr << "no generator for sound \"" << *name << "\"\n";
            ++failures;
            continue;
        }
        const Buffer clip = it->second();
        const std::string path = (std::filesystem::path(argv[2]) / *file).string();
        if (!wav::WriteMono16(path, clip, kRate)) {
            std::cerr << "cannot write " << path << "\n";
            ++failures;
            continue;
        }
        // The duration comes from the rendered sample count, so it shows the real length after
        // rounding.
        std::cout << *name << " -> " << *file << " (" << clip.size() / static_cast<double>(kRate) << " s)\n";
    }
    return failures == 0 ? 0 : 1;
}
