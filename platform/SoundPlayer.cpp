// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/SoundLookup.h"
#include "platform/SoundOutput.h"

namespace trivo {

namespace {

// How long the player's end waits for a worker that is inside the sound system.
constexpr std::chrono::milliseconds kEndWait{500};

}  // namespace

// Shared by the player and its thread, so that a thread left stuck in the sound system at the
// player's end still has everything it touches.
struct SoundPlayer::Worker {
    std::function<std::unique_ptr<SoundOutput>()> makeOutput;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::optional<QByteArray> waiting;  // the path to play; empty: the file is missing
    bool busy = false;
    bool stop = false;
    bool finished = false;

    void Run() {
        // Made at the first request, so that a game that plays no sound opens no sound system.
        std::unique_ptr<SoundOutput> output;
        std::uint32_t lastId = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || waiting.has_value(); });
            if (stop) break;
            const QByteArray path = *std::exchange(waiting, std::nullopt);
            busy = true;
            lock.unlock();
            if (!output) output = makeOutput();
            Play(*output, lastId, path);
            lock.lock();
            busy = false;
            changed.notify_all();
        }
        lock.unlock();
        output.reset();
        lock.lock();
        finished = true;
        changed.notify_all();
    }

    static void Play(SoundOutput& output, std::uint32_t& lastId, const QByteArray& path) {
        if (lastId != 0) output.Cancel(lastId);
        lastId = lastId == UINT32_MAX ? 1 : lastId + 1;
        const std::uint32_t id = lastId;

        // A broken connection (the server restarted) is made afresh once per request.
        bool reconnected = false;
        const auto attempt = [&](const auto& play) {
            SoundOutput::Result result = play();
            if (result == SoundOutput::Result::Lost && !reconnected) {
                reconnected = true;
                output.Reconnect();
                result = play();
            }
            return result;
        };
        if (!path.isEmpty()) {
            const SoundOutput::Result result = attempt([&] { return output.PlayFile(id, path); });
            if (result == SoundOutput::Result::Started || result == SoundOutput::Result::Failed)
                return;
        }
        // Missing, unreadable or still not playable: the desktop's default sound instead.
        attempt([&] { return output.PlayEvent(id, kDefaultSoundEvent); });
    }
};

SoundPlayer::SoundPlayer() : SoundPlayer([] { return MakeCanberraOutput(); }) {}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output)
    : SoundPlayer([made = std::make_shared<std::unique_ptr<SoundOutput>>(std::move(output))] {
          return std::move(*made);
      }) {}

SoundPlayer::SoundPlayer(std::function<std::unique_ptr<SoundOutput>()> makeOutput)
    : worker_(std::make_shared<Worker>()) {
    worker_->makeOutput = std::move(makeOutput);
}

SoundPlayer::~SoundPlayer() {
    if (!started_) return;  // no sound was ever asked for: there is no thread to end
    std::unique_lock lock(worker_->mutex);
    worker_->stop = true;
    worker_->waiting.reset();  // the game is ending: nothing more to start
    worker_->changed.notify_all();
    // An idle worker ends at once; one stuck in the sound system ends when it returns.
    worker_->changed.wait_for(lock, kEndWait, [&] { return worker_->finished; });
}

void SoundPlayer::PlaySoundFile(const QString& file) {
    if (!soundOn_) return;
    // Both folders as the system's bytes, which need not be UTF-8.
    static const NativePath programDir = ProgramFolder();
    QByteArray path = LocateSoundFile(file, WorkingFolder(), programDir).Bytes();
    // The thread starts with the first sound: a game played without sound never has one, and
    // the start-up does not wait for one (nor holds its stack).
    if (!started_) {
        started_ = true;
        std::thread([worker = worker_] { worker->Run(); }).detach();
    }
    std::lock_guard lock(worker_->mutex);
    worker_->waiting = std::move(path);
    worker_->changed.notify_all();
}

bool SoundPlayer::WaitUntilIdle(int timeoutMs) const {
    std::unique_lock lock(worker_->mutex);
    return worker_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return !worker_->waiting.has_value() && !worker_->busy;
    });
}

}  // namespace trivo
