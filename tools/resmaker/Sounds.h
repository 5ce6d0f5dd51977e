// SPDX-License-Identifier: GPL-3.0-or-later
// The game's two sound effects, synthesised: a card snapped onto the table and a short bright
// flourish for a sweep. 16-bit mono PCM at 44.1 kHz, each well under a second.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace trivo {

constexpr int kSoundRate = 44100;

std::vector<std::int16_t> CardSnapSamples();
std::vector<std::int16_t> SweepFlourishSamples();

// A complete WAV file (RIFF, PCM format chunk, data chunk) of mono 16-bit samples.
QByteArray EncodeWav(const std::vector<std::int16_t>& samples, int rate);

// Writes sounds/T_Carta.wav and sounds/F_Trivo.wav under outDir.
void WriteSounds(const QString& outDir);

}  // namespace trivo
