// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game's two WAV sounds asynchronously through the desktop's event-sound library.
//
// The sound system is driven from one worker thread of the player's own, started by the first
// sound, which alone holds the connection to the sound server: a server that hangs or
// restarts holds up that thread, never the game. Requests wait in a single slot; a new one replaces
// one still waiting, as a new sound cuts off the one before.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace trivo {

class SoundOutput;

class SoundPlayer {
  public:
    SoundPlayer();  // plays on the desktop's sound server
    // Plays through `output` instead; the seam the tests record calls at.
    explicit SoundPlayer(std::unique_ptr<SoundOutput> output);
    // The worker makes its output itself, by `makeOutput`.
    explicit SoundPlayer(std::function<std::unique_ptr<SoundOutput>()> makeOutput);
    // Waits a moment for the worker; one stuck in the sound system is left to end by itself.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void SetSoundOn(bool on) { soundOn_ = on; }
    bool SoundOn() const { return soundOn_; }
    // When sounds are on: starts the named file (found by LocateSoundFile: the working folder,
    // beside the program, then the installed data folder; missing everywhere: the desktop's
    // default sound) and returns at once.
    // A sound started while another plays cuts the earlier one off.
    void PlaySoundFile(const QString& file);

    // True once every request so far has been handed to the output; false after timeoutMs.
    bool WaitUntilIdle(int timeoutMs) const;

  private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
    bool started_ = false;  // the worker's thread, started by the first sound
    bool soundOn_ = true;
};

}  // namespace trivo
