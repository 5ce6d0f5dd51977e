// Plays the game's two WAV sounds asynchronously through the desktop's event-sound library.
#pragma once

#include <QString>
#include <memory>

namespace trivo {

class SoundOutput;

class SoundPlayer {
public:
    SoundPlayer();  // plays on the desktop's sound server
    // Plays through `output` instead; the seam the tests record calls at.
    explicit SoundPlayer(std::unique_ptr<SoundOutput> output);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void SetSoundOn(bool on) { soundOn_ = on; }
    bool SoundOn() const { return soundOn_; }
    // When sounds are on: starts the named file (bare name: working directory, then beside
    // the executable; missing everywhere: the desktop's default sound) and returns at once.
    // A sound started while another plays cuts the earlier one off.
    void PlaySoundFile(const QString& file);

private:
    struct Backend;
    std::unique_ptr<Backend> backend_;
    bool soundOn_ = true;
};

}  // namespace trivo
