#include <canberra.h>

#include <QFile>

#include "platform/SoundOutput.h"

namespace trivo {

namespace {

class CanberraOutput final : public SoundOutput {
  public:
    CanberraOutput() { Create(); }
    ~CanberraOutput() override { Destroy(); }
    CanberraOutput(const CanberraOutput&) = delete;
    CanberraOutput& operator=(const CanberraOutput&) = delete;

    Result PlayFile(std::uint32_t id, const QString& path) override {
        if (!context_) return Result::Failed;
        const QByteArray file = QFile::encodeName(path);
        return ToResult(ca_context_play(context_, id, CA_PROP_MEDIA_FILENAME, file.constData(),
                                        CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr));
    }

    Result PlayEvent(std::uint32_t id, const char* eventId) override {
        if (!context_) return Result::Failed;
        return ToResult(ca_context_play(context_, id, CA_PROP_EVENT_ID, eventId, nullptr));
    }

    void Cancel(std::uint32_t id) override {
        if (context_) ca_context_cancel(context_, id);
    }

    // A context whose server went away stays broken; a new one connects to the server anew.
    void Reconnect() override {
        Destroy();
        Create();
    }

  private:
    void Create() {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Trivo", CA_PROP_APPLICATION_ID,
                                "trivo", nullptr);
    }
    void Destroy() {
        if (context_) ca_context_destroy(context_);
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

    ca_context* context_ = nullptr;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeCanberraOutput() { return std::make_unique<CanberraOutput>(); }

}  // namespace trivo
