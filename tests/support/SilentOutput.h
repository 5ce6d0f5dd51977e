// SPDX-License-Identifier: GPL-3.0-or-later
// A sound output that plays nothing and says every sound started: the real sound player in
// front of it, without a sound server.
#pragma once

#include <memory>

#include "platform/SoundOutput.h"
#include "platform/SoundPlayer.h"

namespace trivo::test {

class SilentOutput final : public SoundOutput {
  public:
    Result PlayFile(std::uint32_t, const QByteArray&) override { return Result::Started; }
    Result PlayEvent(std::uint32_t, const char*) override { return Result::Started; }
    void Cancel(std::uint32_t) override {}
};

inline std::unique_ptr<SoundPlayer> SilentSounds() {
    return std::make_unique<SoundPlayer>(std::make_unique<SilentOutput>());
}

}  // namespace trivo::test
