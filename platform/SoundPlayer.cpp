#include "platform/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/SoundLookup.h"
#include "platform/SoundOutput.h"

namespace trivo {

// Keeps the id of the latest request so that the next one can cut it off.
struct SoundPlayer::Backend {
    std::unique_ptr<SoundOutput> output;
    std::uint32_t lastId = 0;

    void Play(const QString& file) {
        if (lastId != 0) output->Cancel(lastId);
        lastId = lastId == UINT32_MAX ? 1 : lastId + 1;

        const QString programDir =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
        const QString path = LocateSoundFile(file, QDir::currentPath(), programDir);
        if (!path.isEmpty() && output->PlayFile(lastId, path) != SoundOutput::Result::Unplayable)
            return;
        // Missing or unreadable: the desktop's default sound instead.
        output->PlayEvent(lastId, kDefaultSoundEvent);
    }
};

SoundPlayer::SoundPlayer() : SoundPlayer(MakeCanberraOutput()) {}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output)
    : backend_(std::make_unique<Backend>(Backend{std::move(output)})) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::PlaySoundFile(const QString& file) {
    if (!soundOn_) return;
    backend_->Play(file);
}

}  // namespace trivo
