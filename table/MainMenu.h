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

    // Submenus (their menuAction() carries the same design name).
    QMenu* File1;
    QMenu* Opzioni1;
    QMenu* Colori1;
    QMenu* PuntiPartita1;
    QMenu* Language1;
    QMenu* Help1;

    // Game
    QAction* NuovaPartita1;
    QAction* InterrompiPartita1;
    QAction* Punti21;
    QAction* Esci1;
    // Option
    QAction* Playersname;
    QAction* Deck1;
    QAction* Interno;
    QAction* Esterno;
    QAction* N11Points1;
    QAction* N16Points1;
    QAction* N21Points1;
    QAction* English1;
    QAction* Italiano1;
    QAction* Soundeffects;
    QAction* SaveOptions;
    // Help
    QAction* Contents1;
    QAction* N1;
    QAction* Info1;
    // Bar: the spacer and the flag
    QAction* Vuota;
    QAction* Bandiera;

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
