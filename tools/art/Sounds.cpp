/*
 * Turns a sound's name into an MP3 made entirely from generated waves and noise. The name's stem
 * picks the length, then either a music loop or an effect recipe, and a hash of the stem seeds the
 * variations, so one name gives the same samples on every run. The recipes add their notes and
 * noise bursts into one shared float buffer, which may go past 1 while layers pile up. Once all
 * layers are in, the buffer is levelled, converted to 16-bit samples and encoded.
 */
#include "Sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Track {
    std::vector<float> s;
    // The length is fixed here and the buffer starts silent. The generators add to it and never
    // grow it.
    explicit Track(double seconds) : s((size_t)(seconds * kRate), 0.0f) {}
    double seconds() const { return (double)s.size() / kRate; }
};

// A small deterministic noise source.
struct Noise {
    uint32_t x;
    // A zero state would stay zero through every xor and shift, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : x(seed ? seed : 1) {}
    float next() {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        // The low 16 bits map to -1 up to just under 1: 0 gives -1, 32768 gives 0.
        return (float)(x & 0xffff) / 32768.0f - 1.0f;
    }
};

// 32-bit FNV-1a, relying on unsigned wrap-around. Reading the bytes as unsigned keeps the result
// the same whether or not plain char is signed.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Note 69 is 440 Hz and 12 semitones double the frequency, so 81 gives 880. Fractional notes work,
// which slides and vibrato need.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

enum class Wave { Sine, Square, Triangle, Saw };

// The phase counts cycles, not radians, and just its fractional part matters: 2.25 and 0.25 give
// the same sample.
double osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Saw: return (2 * p - 1) * 0.7;
    }
    return 0;
}

// A note with an attack/decay envelope and an optional pitch slide (semitones).
void tone(Track& t, double at, double len, double note, double gain, Wave w = Wave::Triangle, double slide = 0,
          double vibrato = 0) {
    size_t start = (size_t)(at * kRate), n = (size_t)(len * kRate);
    double phase = 0;
    // A note that runs past the end of the track is cut there, and one that starts after it adds
    // nothing.
    for (size_t i = 0; i < n && start + i < t.s.size(); ++i) {
        double u = (double)i / (double)n, sec = (double)i / kRate;
        double f = midi(note + slide * u + vibrato * std::sin(2 * kPi * 5.5 * sec));
        // Summing the phase sample by sample keeps the wave continuous while the pitch moves.
        // Computing it as frequency times elapsed time would bend the pitch wrongly during slides
        // and vibrato.
        phase += f / kRate;
        // Rises over 8 ms to avoid a click, then decays to nothing at the note's end; halfway
        // through, the decay factor is about 0.33.
        double env = std::min(1.0, sec / 0.008) * std::pow(1 - u, 1.6);
        t.s[start + i] += (float)(gain * env * osc(w, phase));
    }
}

// A burst of noise through a one-pole filter: claps, whooshes, explosions.
void noise(Track& t, double at, double len, double gain, double smooth, uint32_t seed, double attack = 0.005) {
    Noise nz(seed);
    size_t start = (size_t)(at * kRate), n = (size_t)(len * kRate);
    float lp = 0;
    for (size_t i = 0; i < n && start + i < t.s.size(); ++i) {
        double u = (double)i / (double)n, sec = (double)i / kRate;
        // A smooth value of 1 would pass the noise unchanged; small values make it duller and
        // quieter, as with the bomb's 0.08 against the hi-hat's 0.9.
        lp += (float)smooth * (nz.next() - lp);
        double env = std::min(1.0, sec / attack) * std::pow(1 - u, 2.0);
        t.s[start + i] += (float)(gain * env * lp);
    }
}

void arpeggio(Track& t, double at, double step, std::initializer_list<double> notes, double gain, Wave w) {
    double when = at;
    for (double n : notes) {
        // Each note lasts 2.5 steps, so neighbours overlap. Four notes at a step of 0.07 end at
        // 0.21 + 0.175 = 0.385 seconds.
        tone(t, when, step * 2.5, n, gain, w);
        when += step;
    }
}

// A voice's stand-in: a short sung motif with a formant-like buzz.
void voice(Track& t, uint32_t h, bool female) {
    double base = female ? 76 : 62;
    double notes[4] = {0, 4, 7, 12};
    for (int i = 0; i < 3; ++i) {
        // Two hash bits choose each note. With h = 27 the indexes are 3, 2 and 1, so a base of 76
        // gives 88, 83 and 80.
        double n = base + notes[(h >> (i * 2)) & 3];
        tone(t, 0.02 + i * 0.12, 0.22, n, 0.28, Wave::Saw, 0, 0.3);
        tone(t, 0.02 + i * 0.12, 0.22, n + 12, 0.12, Wave::Sine, 0, 0.3);
    }
}

// A music loop: bass, chords and a melody over a four-chord progression.
// Its length is a whole number of bars, so it loops without a seam.
void music(Track& t, uint32_t h, double bpm, int root, bool minor) {
    double beat = 60.0 / bpm;
    // Semitone offsets from the root, one row per bar. The minor table must keep this 4 by 3
    // shape, because it is copied over as 12 consecutive ints.
    int prog[4][3] = {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}};
    if (minor) {
        int m[4][3] = {{0, 3, 7}, {-4, 0, 3}, {5, 8, 12}, {7, 10, 14}};
        std::copy(&m[0][0], &m[0][0] + 12, &prog[0][0]);
    }
    int bars = (int)std::lround(t.seconds() / (beat * 4));
    Noise nz(h);
    for (int bar = 0; bar < bars; ++bar) {
        const int* ch = prog[bar % 4];
        double b0 = bar * beat * 4;
        for (int k = 0; k < 4; ++k) {
            // The bass plays on the beat, an octave below the chord, which answers half a beat
            // later.
            tone(t, b0 + k * beat, beat * 0.9, root - 12 + ch[0], 0.22, Wave::Triangle);
            for (int c = 0; c < 3; ++c)
                tone(t, b0 + k * beat + beat * 0.5, beat * 0.4, root + ch[c], 0.05, Wave::Square);
            noise(t, b0 + k * beat, 0.05, 0.12, 0.9, h + (uint32_t)(bar * 4 + k));  // hi-hat
        }
        for (int k = 0; k < 8; ++k) {
            uint32_t r = (uint32_t)(nz.next() * 1000 + 1000);
            // r runs from 0 to 1999, and about a third of the half-beat slots are rests. What
            // remains has r % 3 equal to 1 or 2, so the melody uses the chord's upper two notes.
            if (r % 3 == 0) continue;
            double n = root + 12 + ch[r % 3] + ((r / 3) % 2 ? 12 : 0) * 0;
            tone(t, b0 + k * beat * 0.5, beat * 0.6, n, 0.12, Wave::Sine, 0, 0.1);
        }
    }
}

// The first matching branch wins, so order matters: a name like "boss_bomb" gets the explosion,
// not the boss voice. Put a narrower test above a broader one.
void synthesise(Track& t, const std::string& base) {
    uint32_t h = hashOf(base);
    auto is = [&](const char* p) { return base.find(p) != std::string::npos; };
    if (base == "clickbutton") {
        tone(t, 0, 0.06, 84, 0.5, Wave::Sine, -12);
        noise(t, 0, 0.02, 0.2, 0.6, h);
    } else if (base == "ques_timer") {
        tone(t, 0, 0.05, 96, 0.45, Wave::Sine);
    } else if (base == "ques_timer_alarm") {
        for (int i = 0; i < 6; ++i) tone(t, i * 0.16, 0.1, 93, 0.4, Wave::Square);
    } else if (base == "ques_right") {
        arpeggio(t, 0, 0.07, {72, 76, 79, 84}, 0.35, Wave::Triangle);
    } else if (base == "ques_wrong") {
        tone(t, 0, 0.25, 52, 0.35, Wave::Saw, -2);
        tone(t, 0.22, 0.35, 47, 0.35, Wave::Saw, -3);
    } else if (base.rfind("applause", 0) == 0) {
        Noise nz(h);
        for (int i = 0; i < 60; ++i) {
            // Claps are spread evenly, each shifted by up to 0.02 seconds. Stopping 0.1 seconds
            // short leaves room for the last one to finish.
            double at = (double)(i) / 60 * (t.seconds() - 0.1) + (nz.next() + 1) * 0.01;
            noise(t, at, 0.04, 0.35, 0.5, h + (uint32_t)i);
        }
    } else if (is("balance_win_gold") || is("get_reward")) {
        arpeggio(t, 0, 0.05, {84, 88, 91, 96, 91, 96}, 0.25, Wave::Sine);
    } else if (is("balance_win_experience")) {
        tone(t, 0, t.seconds(), 60, 0.25, Wave::Triangle, 24);
    } else if (base == "se_balance_win" || base.rfind("god", 0) == 0) {
        arpeggio(t, 0, 0.12, {67, 72, 76, 79}, 0.3, Wave::Square);
        tone(t, 0.5, 0.8, 84, 0.3, Wave::Triangle, 0, 0.2);
    } else if (base == "se_balance_lose" || base.rfind("dropOut", 0) == 0) {
        arpeggio(t, 0, 0.18, {67, 63, 60, 55}, 0.3, Wave::Triangle);
    } else if (is("levelUp")) {
        arpeggio(t, 0, 0.08, {60, 64, 67, 72, 76, 79, 84}, 0.3, Wave::Square);
    } else if (is("plate_rotate")) {
        for (int i = 0; i < 10; ++i) tone(t, i * 0.1, 0.04, 88, 0.3, Wave::Sine);
    } else if (is("speed_down")) {
        double at = 0;
        for (int i = 0; i < 8; ++i) {
            tone(t, at, 0.04, 88 - i, 0.3, Wave::Sine);
            // The gaps widen by 0.03 seconds each time, so ticks start at 0, 0.08, 0.19, 0.33 and
            // so on while the pitch falls.
            at += 0.08 + i * 0.03;
        }
    } else if (is("private_chat")) {
        tone(t, 0, 0.12, 81, 0.35, Wave::Sine);
        tone(t, 0.12, 0.25, 88, 0.35, Wave::Sine);
    } else if (is("bomb")) {
        noise(t, 0, t.seconds(), 0.8, 0.08, h, 0.002);
        tone(t, 0, 0.4, 40, 0.5, Wave::Sine, -10);
    } else if (is("lucky")) {
        arpeggio(t, 0, 0.06, {79, 83, 86, 91}, 0.3, Wave::Sine);
    } else if (is("change_question")) {
        tone(t, 0, 0.3, 60, 0.3, Wave::Triangle, 12);
        tone(t, 0.3, 0.3, 72, 0.3, Wave::Triangle, -12);
    } else if (is("correct")) {
        arpeggio(t, 0, 0.08, {72, 79, 84}, 0.35, Wave::Square);
    } else if (is("angry") || is("rage") || is("irritable") || is("mania")) {
        tone(t, 0, t.seconds(), 45, 0.35, Wave::Saw, 5, 1.5);
        noise(t, 0, t.seconds(), 0.25, 0.2, h);
    } else if (is("holyshield") || is("help_skill")) {
        // Each layer enters 0.05 seconds later and is shortened by the same amount, so all three
        // end together.
        for (int i = 0; i < 3; ++i) tone(t, i * 0.05, t.seconds() - i * 0.05, 79 + i * 4, 0.18, Wave::Sine, 0, 0.3);
    } else if (is("blind") || is("disturb") || is("silent")) {
        noise(t, 0, t.seconds(), 0.4, 0.05, h, 0.15);
        tone(t, 0, t.seconds(), 70, 0.15, Wave::Sine, -14);
    } else if (is("coma") || is("seal") || is("control_skill")) {
        tone(t, 0, t.seconds(), 55, 0.3, Wave::Square, -7, 0.8);
    } else if (is("disperse") || is("succession")) {
        noise(t, 0, t.seconds(), 0.4, 0.3, h, 0.05);
        tone(t, 0, t.seconds(), 67, 0.2, Wave::Sine, 17);
    } else if (base.rfind("vs", 0) == 0 || base.rfind("start", 0) == 0 || base.rfind("boss", 0) == 0) {
        // Boss names use the lower voice; for the rest, the lowest hash bit decides. That bit also
        // feeds the first note's index, so the higher voice starts at offset 4 or 12.
        voice(t, h, base.rfind("boss", 0) != 0 && (h & 1));
        tone(t, 0.45, 0.5, 67 + (double)(h % 5), 0.3, Wave::Square);
    } else {
        // Any other effect: a short bright chirp of its own.
        tone(t, 0, t.seconds(), 72 + (double)(h % 12), 0.3, Wave::Triangle, (double)(h % 7) - 3);
    }
}

// Sizes the track before any recipe runs, so a recipe made longer needs its length raised here
// too. The alarm's last beep ends at 0.9 of its 1.0 seconds.
double lengthOf(const std::string& base) {
    if (base == "clickbutton") return 0.08;
    if (base == "ques_timer") return 0.1;
    if (base.rfind("bg_", 0) == 0) return base == "bg_battle" ? 12 : 16;
    if (base.rfind("applause", 0) == 0) return 1.8;
    if (base == "ques_timer_alarm") return 1.0;
    if (base.find("_f") == base.size() - 2 || base.find("_m") == base.size() - 2) return 0.6;
    return 0.9;
}

bool encode(const std::vector<float>& pcm, const std::string& path, int kbps) {
    lame_global_flags* g = lame_init();
    if (!g) return false;
    lame_set_in_samplerate(g, kRate);
    lame_set_out_samplerate(g, kRate);
    lame_set_num_channels(g, 1);
    lame_set_mode(g, MONO);
    lame_set_brate(g, kbps);
    lame_set_quality(g, 5);
    // With the tag on, LAME reserves a first frame that must be filled in after encoding, which is
    // not done here.
    lame_set_bWriteVbrTag(g, 0);
    if (lame_init_params(g) < 0) {
        lame_close(g);
        return false;
    }
    std::vector<short> in(pcm.size());
    // Clamping keeps the value within a short; the levelled peak of 0.9 becomes 28800.
    for (size_t i = 0; i < pcm.size(); ++i) in[i] = (short)std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32000);
    // Room for LAME's worst case of 1.25 bytes per sample plus 7200, and more for the flush, which
    // writes behind the encoded data.
    std::vector<unsigned char> out(in.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(g, in.data(), in.data(), (int)in.size(), out.data(), (int)out.size());
    // The encoder holds back its last samples until flushed, so without this the end of the sound
    // would be missing.
    int m = n >= 0 ? lame_encode_flush(g, out.data() + n, (int)out.size() - n) : -1;
    lame_close(g);
    if (n < 0 || m < 0) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, (size_t)(n + m), f) == (size_t)(n + m);
    // Closing comes first in the test so it happens even after a failed write. Its result counts
    // because buffered data may not reach the disk until then.
    return std::fclose(f) == 0 && ok;
}
}  // namespace

namespace Sounds {
bool make(const std::string& path, const std::string& name) {
    // Drops folders and the last extension, so "x/ques_right.mp3" selects "ques_right". The output
    // goes to path, whatever the name says.
    std::string base = std::filesystem::path(name).stem().string();
    Track t(lengthOf(base));
    bool isMusic = base.rfind("bg_", 0) == 0;
    if (isMusic) {
        uint32_t h = hashOf(base);
        if (base == "bg_battle")
            music(t, h, 132, 57, true);
        else if (base == "bg_loading")
            music(t, h, 96, 62, false);
        else if (base == "bg_room")
            music(t, h, 110, 65, false);
        else
            music(t, h, 120, 60, false);
    } else {
        synthesise(t, base);
    }
    // Level to a peak of 0.9, the same for every sound.
    float peak = 0;
    for (float v : t.s) peak = std::max(peak, std::fabs(v));
    // A silent track is left alone, avoiding a division by zero. Because of this scaling, gains in
    // a recipe set the balance between its layers, not the final loudness.
    if (peak > 0)
        for (float& v : t.s) v *= 0.9f / peak;
    return encode(t.s, path, isMusic ? 48 : 40);
}
}  // namespace Sounds
