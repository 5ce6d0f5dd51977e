// SPDX-License-Identifier: GPL-3.0-or-later
#include <canberra.h>

#include <QFile>

#include "platform/LateLibrary.h"
#include "platform/SoundOutput.h"

namespace trivo {

namespace {

// libcanberra and the six libraries it pulls in (the Vorbis decoder, its database, its module
// loader) are opened at the first sound rather than by the dynamic linker at start: a window
// that has not played a sound yet needs none of them. The package names the library in its
// Depends, as the linker no longer sees it.
static_assert(CA_MAJOR == 0, "the library's file name below carries its major version");
constexpr char kCanberraLibrary[] = "libcanberra.so.0";

struct CanberraLibrary {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;
    bool loaded = false;

    // Null when the library cannot be opened: then there is no sound system to play on.
    // Opened once for the run; its threads may outlive any one context.
    static const CanberraLibrary* Get() {
        static const CanberraLibrary library = Open();
        return library.loaded ? &library : nullptr;
    }

    static CanberraLibrary Open() {
        CanberraLibrary library;
        const LateLibrary file(kCanberraLibrary);
        library.loaded = file.Find(library.create, "ca_context_create") &&
                         file.Find(library.destroy, "ca_context_destroy") &&
                         file.Find(library.changeProps, "ca_context_change_props") &&
                         file.Find(library.play, "ca_context_play") &&
                         file.Find(library.cancel, "ca_context_cancel");
        return library;
    }
};

class CanberraOutput final : public SoundOutput {
  public:
    CanberraOutput() : library_(CanberraLibrary::Get()) { Create(); }
    ~CanberraOutput() override { Destroy(); }
    CanberraOutput(const CanberraOutput&) = delete;
    CanberraOutput& operator=(const CanberraOutput&) = delete;

    Result PlayFile(std::uint32_t id, const QByteArray& path) override {
        if (!context_) return Result::Failed;
        return ToResult(library_->play(context_, id, CA_PROP_MEDIA_FILENAME, path.constData(),
                                       CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr));
    }

    Result PlayEvent(std::uint32_t id, const char* eventId) override {
        if (!context_) return Result::Failed;
        return ToResult(library_->play(context_, id, CA_PROP_EVENT_ID, eventId, nullptr));
    }

    void Cancel(std::uint32_t id) override {
        if (context_) library_->cancel(context_, id);
    }

    // A context whose server went away stays broken; a new one connects to the server anew.
    void Reconnect() override {
        Destroy();
        Create();
    }

  private:
    void Create() {
        if (!library_ || library_->create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        library_->changeProps(context_, CA_PROP_APPLICATION_NAME, "Trivo", CA_PROP_APPLICATION_ID,
                              "trivo", nullptr);
    }
    void Destroy() {
        if (context_) library_->destroy(context_);
        context_ = nullptr;
    }

    static Result ToResult(int code) {
        switch (code) {
            case CA_SUCCESS:
                return Result::Started;
            case CA_ERROR_NOTFOUND:
            case CA_ERROR_CORRUPT:
            case CA_ERROR_NOTSUPPORTED:
            case CA_ERROR_IO:
            case CA_ERROR_TOOBIG:
                return Result::Unplayable;
            case CA_ERROR_STATE:
            case CA_ERROR_DISCONNECTED:
                return Result::Lost;
            default:
                return Result::Failed;
        }
    }

    const CanberraLibrary* library_;
    ca_context* context_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeCanberraOutput() { return std::make_unique<CanberraOutput>(); }

}  // namespace trivo
