/*
 * Carries the options between the running program and one file. Reading starts from a snapshot of
 * the current values, lets the parser overwrite what it finds, then pushes the result into the
 * match state, window, menu, sound player and pictures. Writing takes the same snapshot and
 * replaces the file in one step. CurrentOptions and ApplyOptions must cover the same fields, or an
 * option would be lost on the way.
 */
#include "shell/OptionsStorage.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "shell/MainMenu.h"
#include "shell/PictureSets.h"
#include "shell/SoundPlayer.h"

namespace trivo {

namespace {

// Eight short lines; anything past this is no options file of ours and is not read.
constexpr qint64 kMaxFileBytes = 64 * 1024;

const QString kErrorMessage = QStringLiteral(" Errore ");

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// A file already beside the program wins even if that folder is read-only; the configuration
// folder serves only when neither test holds.
QString ChooseOptionsFile(const QString& programFolder, const QString& configFolder) {
    const QString beside = QDir(programFolder).filePath(QLatin1String(kOptionsFileName));
    if (QFileInfo::exists(beside) || QFileInfo(programFolder).isWritable()) return beside;
    return QDir(configFolder).filePath(QLatin1String(kOptionsFileName));
}

// Chosen at the first call and kept, so a folder whose permissions change during the run does not
// move the file. The application object must exist by then, as applicationDirPath needs it.
QString OptionsFilePath() {
    static const QString path =
        ChooseOptionsFile(QCoreApplication::applicationDirPath(),
                          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return path;
}

StoredOptions CurrentOptions(const OptionsTargets& targets) {
    StoredOptions o;
    o.DeckStyle = targets.state.DeckStyle;
    o.BackgroundColour = targets.window.BackgroundColour();
    o.TableColour = targets.window.TableColour();
    o.PointsToWin = targets.state.PointsToWin;
    o.Language = targets.state.Language;
    // The menu's check mark is the source here, not the sound player.
    o.SoundFlag = targets.menu.Soundeffects->isChecked() ? 1 : 0;
    o.PlayerName = targets.state.PlayerName;
    o.ComputerName = targets.state.ComputerName;
    return o;
}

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
    // setChecked emits no triggered signal, so the player is told directly.
    targets.sound.SetSoundOn(o.SoundFlag == 1);
    menu.N11Points1->setChecked(o.PointsToWin == 11);
    menu.N16Points1->setChecked(o.PointsToWin == 16);
    // Takes every value but 11 and 16, so exactly one of the three items is given true.
    menu.N21Points1->setChecked(o.PointsToWin != 11 && o.PointsToWin != 16);
    const bool italian = o.Language == 1;
    menu.Italiano1->setChecked(italian);
    menu.English1->setChecked(!italian);
    menu.ShowFlag(italian ? ImgItalianFlag : ImgBritishFlag);
    targets.window.SetNameCaptions(FromUtf8(o.ComputerName), FromUtf8(o.PlayerName));
    targets.pictures.SelectPictureSet(o.DeckStyle);
}

OptionsFileOutcome ReadOptionsFile(const OptionsTargets& targets, const QString& path) {
    // A missing file is no error: picture set 0 is selected without a message.
    if (!QFileInfo::exists(path)) {
        targets.pictures.SelectPictureSet(0);
        return OptionsFileOutcome::NoFile;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        targets.showMessage(kErrorMessage);
        return OptionsFileOutcome::Bad;
    }
    const QByteArray bytes = file.read(kMaxFileBytes);
    // A bad line keeps what was read before it; the rest keeps its current value, and the
    // menu, labels and pictures show the values in effect either way.
    StoredOptions options = CurrentOptions(targets);
    const OptionsReadResult result =
        ReadOptions(std::string_view(bytes.constData(), bytes.size()), options);
    // Runs before ApplyOptions, also after a partial read, so the targets receive normalised
    // values.
    NormaliseOptions(options);
    ApplyOptions(options, targets);
    // A failed read can leave shortened bytes that still parse, hence the second test. The values
    // are already applied when the message appears.
    if (result.status != OptionsReadStatus::Ok || file.error() != QFileDevice::NoError) {
        targets.showMessage(kErrorMessage);
        return OptionsFileOutcome::Bad;
    }
    return OptionsFileOutcome::Read;
}

QString SaveFailedText(int language, const QString& path, const QString& reason) {
    if (language == 1)
        return QStringLiteral(
                   "Non e' stato possibile salvare le opzioni nel file %1.\n"
                   "Motivo: %2\nLe opzioni salvate in precedenza restano valide.")
            .arg(QDir::toNativeSeparators(path), reason);
    // Both arguments go into one arg call, so a "%2" inside the path is not replaced by the
    // reason.
    return QStringLiteral(
               "The options could not be saved to the file %1.\n"
               "Reason: %2\nThe options saved before are kept.")
        .arg(QDir::toNativeSeparators(path), reason);
}

OptionsFileOutcome WriteOptionsFile(const OptionsTargets& targets, const QString& path) {
    if (!targets.menu.SaveOptions->isChecked()) return OptionsFileOutcome::NotChecked;
    const std::string text = WriteOptions(CurrentOptions(targets));
    // The new file replaces the old one only once it is complete.
    QString reason;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        reason =
            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
    } else {
        QSaveFile file(path);
        // A short write, say 100 of 120 bytes, ends the chain before commit; the old file then
        // stays as it was.
        if (file.open(QIODevice::WriteOnly) &&
            file.write(text.data(), static_cast<qint64>(text.size())) ==
                static_cast<qint64>(text.size()) &&
            file.commit())
            return OptionsFileOutcome::Written;
        // Read here because the file object ends with this block.
        reason = file.errorString();
    }
    targets.showMessage(SaveFailedText(targets.state.Language, path, reason));
    return OptionsFileOutcome::WriteFailed;
}

}  // namespace trivo
