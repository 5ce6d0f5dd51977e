// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableOptionsFile.h"

#include <syslog.h>

#include <cstdio>

#include "engine/GameHost.h"

namespace trivo {

// Loads and saves the options by passing the storage functions one bundle of everything that holds
// them, plus a callback for messages. Read and Write build that bundle afresh, so the callback
// tests failuresOnStderr_ only when a message comes, and SaveNow can switch the route for a single
// write.
OptionsTargets TableOptionsFile::Targets() {
    return OptionsTargets{state_,
                          menu_,
                          pictures_,
                          sound_,
                          window_,
                          [this](const QString& text) {
                              if (failuresOnStderr_) {
                                  // No box may wait: standard error, and the system log,
                                  // which the session's journal keeps where there is one.
                                  const QByteArray line = text.toUtf8();
                                  std::fprintf(stderr, "trivo: %s\n", line.constData());
                                  ::syslog(LOG_USER | LOG_WARNING, "trivo: %s", line.constData());
                              } else if (host_ != nullptr)
                                  host_->ShowMessage(text.toStdString());
                          },
                          atStart_};
}

// An empty path_ means SetPath gave none, so the program's own file is used.
NativePath TableOptionsFile::Path() const { return path_.IsEmpty() ? OptionsFilePath() : path_; }

void TableOptionsFile::Read() { ReadOptionsFile(Targets(), Path()); }

void TableOptionsFile::Write() { WriteOptionsFile(Targets(), Path()); }

void TableOptionsFile::SaveNow(bool failuresOnStderr) {
    const bool before = failuresOnStderr_;
    // The or keeps an earlier ReportFailuresOnStderr in force: SaveNow(false) after it still
    // reports on standard error.
    failuresOnStderr_ = before || failuresOnStderr;
    Write();
    failuresOnStderr_ = before;
}

}  // namespace trivo
