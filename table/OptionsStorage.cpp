// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/OptionsStorage.h"

#include <QAction>

#include "platform/PictureSets.h"
#include "platform/SoundPlayer.h"
#include "table/MainMenu.h"

namespace trivo {

namespace {

const QString kErrorMessage = QStringLiteral(" Errore ");

// The size is passed along with the pointer, so a name containing a zero byte is not cut short
// there.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Collects the values in effect from three places: the match state, the window's colours and the
// menu. The sound flag comes from the menu's check mark alone, so whatever changes the sound
// setting must keep that mark in step or the change is not saved.
StoredOptions CurrentOptions(const OptionsTargets& targets) {
    StoredOptions o;
    o.DeckStyle = targets.state.DeckStyle;
    o.BackgroundColour = targets.window.BackgroundColour();
    o.TableColour = targets.window.TableColour();
    o.PointsToWin = targets.state.PointsToWin;
    o.Language = targets.state.Language;
    o.SoundFlag = targets.menu.Soundeffects->isChecked() ? 1 : 0;
    o.PlayerName = targets.state.PlayerName;
    o.ComputerName = targets.state.ComputerName;
    return o;
}

// Counterpart of CurrentOptions: besides storing the values it brings the menu marks, flag, name
// labels, sound and pictures into line with them.
void ApplyOptions(const StoredOptions& o, const OptionsTargets& targets) {
    MatchState& state = targets.state;
    MainMenu& menu = targets.menu;
    state.DeckStyle = o.DeckStyle;
    targets.window.SetBackgroundColour(o.BackgroundColour);
    targets.window.SetTableColour(o.TableColour);
    state.PointsToWin = o.PointsToWin;
    state.Language = o.Language;
    state.PlayerName = o.PlayerName;
    state.ComputerName = o.ComputerName;

    menu.Soundeffects->setChecked(o.SoundFlag == 1);
    targets.sound.SetSoundOn(o.SoundFlag == 1);
    // Exactly one of the three marks ends up set: with 15 points the 21 entry is checked, while
    // state.PointsToWin stays 15.
    menu.N11Points1->setChecked(o.PointsToWin == 11);
    menu.N16Points1->setChecked(o.PointsToWin == 16);
    menu.N21Points1->setChecked(o.PointsToWin != 11 && o.PointsToWin != 16);
    const bool italian = o.Language == 1;
    menu.Italiano1->setChecked(italian);
    menu.English1->setChecked(!italian);
    menu.ShowFlag(italian ? ImgItalianFlag : ImgBritishFlag);
    targets.window.SetNameCaptions(FromUtf8(o.ComputerName), FromUtf8(o.PlayerName));
    targets.pictures.SelectPictureSet(o.DeckStyle);
}

OptionsFileOutcome ReadOptionsFile(const OptionsTargets& targets, const NativePath& path) {
    // What saves killed half-way left goes at every start, not only when a later run saves.
    RemoveStaleSaveFiles(path);
    const OptionsFileBytes file = ReadOptionsBytes(path);
    // Set before the early returns, so WriteOptionsFile has a baseline to compare with even when
    // no file could be read.
    targets.atStart = CurrentOptions(targets);
    if (file.status == OptionsFileBytes::Status::NoFile) {
        targets.pictures.SelectPictureSet(0);
        return OptionsFileOutcome::NoFile;
    }
    if (file.status == OptionsFileBytes::Status::CannotOpen) {
        targets.showMessage(kErrorMessage);
        return OptionsFileOutcome::Bad;
    }
    // A bad line, or an end before the eighth, keeps what was read before it; the rest keeps
    // its current value, and the menu, labels and pictures show the values in effect either way.
    StoredOptions options = CurrentOptions(targets);
    // The view borrows file.bytes, which must outlive the call. The result is judged only after
    // the options are applied, since a partial read still counts.
    const OptionsReadResult result =
        ReadOptions(std::string_view(file.bytes.constData(), file.bytes.size()), options);
    NormaliseOptions(options);
    ApplyOptions(options, targets);
    // The baseline is taken after normalising, so a value corrected there does not later look like
    // a change made during the run.
    targets.atStart = options;
    if (result.status != OptionsReadStatus::Ok || file.status != OptionsFileBytes::Status::Read) {
        targets.showMessage(kErrorMessage);
        return OptionsFileOutcome::Bad;
    }
    return OptionsFileOutcome::Read;
}

// Does nothing unless the menu's save entry is checked. The text is built inside the callback,
// from the file contents SaveOptions hands over at that moment, not from those read at the start.
OptionsFileOutcome WriteOptionsFile(const OptionsTargets& targets, const NativePath& path,
                                    const SaveCalls& calls) {
    if (!targets.menu.SaveOptions->isChecked()) return OptionsFileOutcome::NotChecked;
    const StoredOptions now = CurrentOptions(targets);
    const StoredOptions& atStart = targets.atStart;
    const SaveFailure failure = SaveOptions(
        path,
        [&](const OptionsFileBytes& file) {
            using Status = OptionsFileBytes::Status;
            // After a read error the bytes that did arrive still take part in the merge; a file
            // that is absent or cannot be opened gives nullopt, which is distinct from an empty
            // file.
            const bool readable = file.status == Status::Read || file.status == Status::ReadError;
            const std::string_view bytes(file.bytes.constData(), file.bytes.size());
            const MergedOptions merged =
                MergeOptions(readable ? std::optional(bytes) : std::nullopt, atStart, now);
            const std::string text = WriteOptions(merged.values);
            // A missing file is never damaged, but one with status ReadError is, even if the bytes
            // received merged cleanly.
            const bool damaged = file.status != Status::NoFile &&
                                 (!merged.fileReadCleanly || file.status != Status::Read);
            return OptionsSave{QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                               damaged};
        },
        calls);
    if (!failure) return OptionsFileOutcome::Written;
    targets.showMessage(SaveFailedText(targets.state.Language, path, failure));
    return OptionsFileOutcome::WriteFailed;
}

}  // namespace trivo
