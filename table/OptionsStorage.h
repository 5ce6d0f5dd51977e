// SPDX-License-Identifier: GPL-3.0-or-later
// The options in the running program: reading the file at start and applying every value to
// the state, the menu, the window, the sounds and the pictures; writing the file at the end
// when "&Save options on exit" is checked. Where the file lives and how its bytes reach the
// disk is platform/OptionsOnDisk.h.
#pragma once

#include <QString>
#include <functional>

#include "engine/OptionsFile.h"
#include "engine/Type_Var.h"
#include "platform/OptionsOnDisk.h"

namespace trivo {

class MainMenu;
class PictureStore;
class SoundPlayer;

// What the options change on the table window. Colours are blue * 65536 + green * 256 + red.
class OptionsWindow {
  public:
    virtual ~OptionsWindow() = default;
    virtual int BackgroundColour() const = 0;
    virtual void SetBackgroundColour(int colour) = 0;
    virtual int TableColour() const = 0;
    virtual void SetTableColour(int colour) = 0;
    // The name labels Label5 (computer) and Label6 (player).
    virtual void SetNameCaptions(const QString& computerName, const QString& playerName) = 0;
};

// Everything the options are held in.
struct OptionsTargets {
    MatchState& state;
    MainMenu& menu;
    PictureStore& pictures;
    SoundPlayer& sound;
    OptionsWindow& window;
    // Shows a plain message (" Errore ", a failed save).
    std::function<void(const QString&)> showMessage;
    // The values the run began with, once the file is read: a save writes only what differs
    // from them over the file as it is then, so that another copy's saved changes stay.
    StoredOptions& atStart;
};

enum class OptionsFileOutcome {
    NoFile,      // defaults kept, the Piacentine pictures selected
    Read,        // every value applied
    Bad,         // " Errore " shown; the values read before the bad line applied
    NotChecked,  // writing: "&Save options on exit" not checked, nothing written
    Written,
    WriteFailed,  // the player was told what could not be saved and why
};

// The values as they stand now, in the file's terms (names as the game shows them).
StoredOptions CurrentOptions(const OptionsTargets& targets);
// Applies values (already in their sets) to every holder: state, colours, check marks, the
// flag, the name labels, the sound setting and the active picture set.
void ApplyOptions(const StoredOptions& options, const OptionsTargets& targets);

OptionsFileOutcome ReadOptionsFile(const OptionsTargets& targets, const NativePath& path);
// Under the lock of the file's folder: the file as it is now, with what this run changed put
// in. A file that does not read cleanly is kept as "Trivo.ini.bak" first. A name of 8-bit
// text the run did not change goes back as the bytes it came with, so nothing of it is lost.
OptionsFileOutcome WriteOptionsFile(const OptionsTargets& targets, const NativePath& path,
                                    const SaveCalls& calls = SystemSaveCalls());

}  // namespace trivo
