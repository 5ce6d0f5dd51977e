// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/resmaker/Sounds.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace trivo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeak = 0.70;  // about -3 dBFS, loud enough without clipping

// A fixed-seed generator: the same noise, so the same file, on every run and machine.
class Noise {
  public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return double(state_ >> 11) / double(1ULL << 53) * 2.0 - 1.0;
    }

  private:
    std::uint64_t state_ = 0x7121'5a3c'9e37'79b9ULL;
};

int Samples(double seconds) { return int(std::lround(seconds * kSoundRate)); }

// Scales to kPeak and rounds to 16 bits, fading the last `release` seconds out smoothly so
// the sound never ends in a click.
std::vector<std::int16_t> Finish(std::vector<double> wave, double release) {
    double peak = 0.0;
    for (double v : wave) peak = std::max(peak, std::abs(v));
    const int fade = std::min<int>(Samples(release), int(wave.size()));
    for (int i = 0; i < fade; ++i)
        wave[wave.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
    std::vector<std::int16_t> out(wave.size());
    const double gain = peak > 0.0 ? kPeak * 32767.0 / peak : 0.0;
    for (size_t i = 0; i < wave.size(); ++i)
        out[i] = std::int16_t(std::clamp(std::lround(wave[i] * gain), -32767L, 32767L));
    return out;
}

// One pole high-pass and low-pass filters, enough to shape noise into a band.
struct OnePole {
    double a;
    double last = 0.0;
    double LowPass(double x) { return last += a * (x - last); }
};

double PoleFor(double cutoffHz) { return 1.0 - std::exp(-kTwoPi * cutoffHz / kSoundRate); }

// A struck tone: the fundamental with two overtones that die away faster.
double Bell(double t, double frequency, double decay) {
    if (t < 0.0) return 0.0;
    const double attack = std::min(1.0, t / 0.002);
    return attack * (std::sin(kTwoPi * frequency * t) * std::exp(-t / decay) +
                     0.35 * std::sin(kTwoPi * 2.0 * frequency * t) * std::exp(-t / (decay * 0.45)) +
                     0.12 * std::sin(kTwoPi * 3.0 * frequency * t) * std::exp(-t / (decay * 0.25)));
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

void PutLe(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

}  // namespace

// The snap: a crack of bright noise as the card's edge hits the felt, a second smaller one as
// it lands flat, and a short dull thump of the table under both.
std::vector<std::int16_t> CardSnapSamples() {
    const int length = Samples(0.16);
    std::vector<double> wave(length);
    Noise noise;
    OnePole lowCut{PoleFor(1800.0)};
    OnePole highCut{PoleFor(7000.0)};
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / kSoundRate;
        const double raw = noise.Next();
        const double band = highCut.LowPass(raw) - lowCut.LowPass(raw);
        const double first = std::exp(-t / 0.010) * std::min(1.0, t / 0.0006);
        const double tl = t - 0.018;
        const double second =
            tl < 0 ? 0.0 : 0.45 * std::exp(-tl / 0.008) * std::min(1.0, tl / 0.0005);
        const double thump =
            std::sin(kTwoPi * 170.0 * t) * std::exp(-t / 0.018) * 0.35 +
            (tl < 0 ? 0.0 : std::sin(kTwoPi * 140.0 * tl) * std::exp(-tl / 0.015) * 0.2);
        wave[i] = band * 3.0 * (first + second) + thump * std::min(1.0, t / 0.001);
    }
    return Finish(std::move(wave), 0.03);
}

// The flourish: a rising arpeggio of struck tones (C, E, G, C an octave up) with a glint of
// high shimmer over the last note, which rings out.
std::vector<std::int16_t> SweepFlourishSamples() {
    const int length = Samples(0.78);
    std::vector<double> wave(length);
    struct Note {
        double start, frequency, decay, level;
    };
    constexpr Note kNotes[] = {
        {0.000, 1046.50, 0.10, 0.8},
        {0.075, 1318.51, 0.10, 0.8},
        {0.150, 1567.98, 0.11, 0.85},
        {0.225, 2093.00, 0.18, 1.0},
    };
    Noise noise;
    OnePole air{PoleFor(6000.0)};
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / kSoundRate;
        double v = 0.0;
        for (const Note& note : kNotes)
            v += note.level * Bell(t - note.start, note.frequency, note.decay);
        const double ts = t - 0.225;
        const double shimmerEnvelope =
            ts < 0 ? 0.0 : std::exp(-ts / 0.12) * std::min(1.0, ts / 0.02);
        const double raw = noise.Next();
        v += 0.06 * shimmerEnvelope * (raw - air.LowPass(raw));
        v += 0.25 * Bell(ts, 4186.01, 0.08);
        wave[i] = v;
    }
    return Finish(std::move(wave), 0.25);
}

QByteArray EncodeWav(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    PutLe(out, 16, 4);  // format chunk size
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, std::uint32_t(rate), 4);
    PutLe(out, std::uint32_t(rate) * 2, 4);  // bytes per second
    PutLe(out, 2, 2);                        // bytes per frame
    PutLe(out, 16, 2);                       // bits per sample
    out.append("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, std::uint16_t(s), 2);
    return out;
}

void WriteSounds(const QString& outDir) {
    const QDir root(outDir);
    root.mkpath(QStringLiteral("sounds"));
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
    } sounds[] = {{"T_Carta.wav", CardSnapSamples()}, {"F_Trivo.wav", SweepFlourishSamples()}};
    for (const auto& sound : sounds) {
        const QString path = root.filePath(QStringLiteral("sounds/") + QLatin1String(sound.name));
        if (!WriteFile(path, EncodeWav(sound.samples, kSoundRate)))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

}  // namespace trivo
