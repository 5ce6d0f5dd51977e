// SPDX-License-Identifier: GPL-3.0-or-later
// The options file of the table window: read at start-up, written at shut-down and whenever
// the desktop session asks, when "&Save options on exit" is checked. A failure is told in a
// message box, or on standard error once no dialog may hold the program up.
#pragma once

#include <QString>

#include "table/OptionsStorage.h"

namespace trivo {

class GameHost;

class TableOptionsFile {
  public:
    // Everything the options are held in but the message host (SetHost).
    TableOptionsFile(MatchState& state, MainMenu& menu, PictureStore& pictures, SoundPlayer& sound,
                     OptionsWindow& window)
        : state_(state), menu_(menu), pictures_(pictures), sound_(sound), window_(window) {}

    // The file read and written; without a call, the program's own (OptionsFilePath).
    void SetPath(const QString& path) { path_ = path; }
    // Where the messages of a bad file or a failed save go.
    void SetHost(GameHost& host) { host_ = &host; }

    void Read();
    void Write();
    // Writes the file now, as shut-down does. failuresOnStderr: a failed save is told on
    // standard error, not in a message box.
    void SaveNow(bool failuresOnStderr);
    // From now on a failed save is told on standard error: the program is ending where no
    // dialog may hold it up.
    void ReportFailuresOnStderr() { failuresOnStderr_ = true; }

  private:
    OptionsTargets Targets();
    NativePath Path() const;

    MatchState& state_;
    MainMenu& menu_;
    PictureStore& pictures_;
    SoundPlayer& sound_;
    OptionsWindow& window_;
    GameHost* host_ = nullptr;
    NativePath path_;
    StoredOptions atStart_;
    bool failuresOnStderr_ = false;
};

}  // namespace trivo
