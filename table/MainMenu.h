// SPDX-License-Identifier: GPL-3.0-or-later
// The table window's main menu MainMenu1: every item with its caption, image, check mark and
// design name (objectName), the two match states, and the language flag at the right of the bar.
// The menu owns no game logic; the table window and the menu commands connect to its actions.
#pragma once

#include <QIcon>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;

namespace trivo {

// MenuImageList: 13 pictures of 16 x 16 pixels, by index.
enum MenuImage : int {
    ImgLanguage = 0,
    ImgColours = 1,
    ImgInfo = 2,
    ImgNew = 3,
    ImgStop = 4,
    ImgContents = 5,
    ImgScore = 6,
    ImgPoints = 7,
    ImgDeck = 8,
    ImgPlayersName = 9,
    ImgExit = 10,
    ImgBritishFlag = 11,
    ImgItalianFlag = 12,
};
constexpr int kMenuImageCount = 13;

// The picture of MenuImageList at index; a null icon while the picture is not shipped.
QIcon MenuImageIcon(int index);

class MainMenu : public QObject {
    Q_OBJECT
  public:
    // Builds every item into bar (normally the table window's menuBar()).
    explicit MainMenu(QMenuBar* bar);

    // Match running: Stop enabled; New, Points to win and Deck's choice disabled.
    // No match: the reverse. Score and every other item stay enabled.
    void SetMatchMenus(bool running);
    // Shows flag image 11 (British) or 12 (Italian) in the bar at once.
    void ShowFlag(int imageIndex);
    int FlagImage() const { return flagImage_; }

    QMenuBar* Bar() const { return bar_; }

    // Submenus (their menuAction() carries the same design name). The items keep the design's
    // names; docs/NAMES.md gives each one's caption and command.
    QMenu* File1;          // "&Game"
    QMenu* Opzioni1;       // "&Option"
    QMenu* Colori1;        // "&Colours"
    QMenu* PuntiPartita1;  // "&Points to win": the three target items below
    QMenu* Language1;      // "&Language"
    QMenu* Help1;          // "&Help"

    // Game
    QAction* NuovaPartita1;       // "&New ": starts a match
    QAction* InterrompiPartita1;  // "S&top ": stops the match
    QAction* Punti21;             // "&Score": the match score list (not the 21-point target)
    QAction* Esci1;               // "E&xit"
    // Option
    QAction* Playersname;   // "Player's &name ...": the name dialog
    QAction* Deck1;         // "&Deck's choice ...": the deck dialog
    QAction* Interno;       // "&Table ...": the felt's colour
    QAction* Esterno;       // "&Background ...": the background colour
    QAction* N11Points1;    // "1&1 Points": play to 11
    QAction* N16Points1;    // "1&6 Points": play to 16
    QAction* N21Points1;    // "&21 Points": play to 21 (not the score list, Punti21)
    QAction* English1;      // "&English"
    QAction* Italiano1;     // "&Italiano"
    QAction* Soundeffects;  // "Sound &effects": its check mark is the sound setting
    QAction* SaveOptions;   // "&Save options on exit"
    // Help
    QAction* Contents1;  // "&Contents": the help
    QAction* N1;         // the separator line
    QAction* Info1;      // "&Info": the about box
    // Bar: the spacer and the flag
    QAction* Vuota;     // the blank spacer that pushes the flag to the right
    QAction* Bandiera;  // the flag of the current language

  private:
    QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption);
    QMenu* AddMenu(QMenu* parent, const char* name, const QString& caption, int image);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption, int image = -1);
    QAction* AddCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked);

    QMenuBar* bar_;
    QToolButton* flagButton_ = nullptr;
    int flagImage_ = ImgItalianFlag;
};

}  // namespace trivo
