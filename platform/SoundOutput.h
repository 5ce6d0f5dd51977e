// SPDX-License-Identifier: GPL-3.0-or-later
// Where the sound player sends its requests: the desktop's event-sound library in the program,
// a recorder in tests. Every request carries an id by which it can be cancelled later. An
// output is used from the sound player's worker thread only, the one that made it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

namespace trivo {

class SoundOutput {
  public:
    enum class Result {
        Started,
        Unplayable,  // the file cannot be opened or decoded
        Failed,      // no sound system to play it on; nothing more to try
        Lost,        // the connection to the sound server broke (a restarted server)
    };

    virtual ~SoundOutput() = default;
    // Both start playing and return without waiting for the sound to end.
    // path: the system's bytes.
    virtual Result PlayFile(std::uint32_t id, const QByteArray& path) = 0;
    virtual Result PlayEvent(std::uint32_t id, const char* eventId) = 0;
    virtual void Cancel(std::uint32_t id) = 0;
    // After Lost: starts again with a fresh connection, as at the first request.
    virtual void Reconnect() {}
};

// libcanberra, on whatever sound server the desktop runs.
std::unique_ptr<SoundOutput> MakeCanberraOutput();

// The desktop sound theme's event that stands for "a sound was asked for and is missing".
inline constexpr char kDefaultSoundEvent[] = "bell";

}  // namespace trivo
