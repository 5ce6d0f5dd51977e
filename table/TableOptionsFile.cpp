// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableOptionsFile.h"

#include <cstdio>

#include "engine/GameHost.h"

namespace trivo {

OptionsTargets TableOptionsFile::Targets() {
    return OptionsTargets{state_,
                          menu_,
                          pictures_,
                          sound_,
                          window_,
                          [this](const QString& text) {
                              if (failuresOnStderr_)
                                  std::fprintf(stderr, "trivo: %s\n", qPrintable(text));
                              else if (host_ != nullptr)
                                  host_->ShowMessage(text.toStdString());
                          },
                          atStart_};
}

NativePath TableOptionsFile::Path() const { return path_.IsEmpty() ? OptionsFilePath() : path_; }

void TableOptionsFile::Read() { ReadOptionsFile(Targets(), Path()); }

void TableOptionsFile::Write() { WriteOptionsFile(Targets(), Path()); }

void TableOptionsFile::SaveNow(bool failuresOnStderr) {
    const bool before = failuresOnStderr_;
    failuresOnStderr_ = before || failuresOnStderr;
    Write();
    failuresOnStderr_ = before;
}

}  // namespace trivo
