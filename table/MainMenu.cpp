// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "dialogs/ControlAccessibility.h"
#include "dialogs/SharpIcon.h"
#include "platform/ResourcePaths.h"

namespace trivo {

namespace {

// The spacer between Help and the flag: 25 blanks.
const QString kSpacerCaption(25, QLatin1Char(' '));

}  // namespace

// Gives a null icon both for an index outside 0 to 12 and for a picture file that is not there, so
// an item built with it then shows its caption alone.
QIcon MenuImageIcon(int index) {
    // An item without a picture arrives here with -1, AddItem's default, so this is an ordinary
    // path and not only a guard. The check comes before MenuImagePath, which is thus asked only
    // for an index of the list.
    if (index < 0 || index >= kMenuImageCount) return {};
    const QString path = MenuImagePath(index);
    if (!QFile::exists(path)) return {};
    return SharpIcon(path);
}

// The bar is this object's parent, so the menu goes when the bar is destroyed. The public pointers
// have no value until their line here has run: a submenu must be made before its items, and the
// calls to ShowFlag and SetMatchMenus must stay after everything they touch.
MainMenu::MainMenu(QMenuBar* bar) : QObject(bar), bar_(bar) {
    // The items that open a submenu are said as menus.
    InstallControlAccessibility();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    File1 = AddMenu(bar, "File1", QStringLiteral("&Game"));
    NuovaPartita1 = AddItem(File1, "NuovaPartita1", QStringLiteral("&New "), ImgNew);
    InterrompiPartita1 = AddItem(File1, "InterrompiPartita1", QStringLiteral("S&top "), ImgStop);
    Punti21 = AddItem(File1, "Punti21", QStringLiteral("&Score"), ImgScore);
    Esci1 = AddItem(File1, "Esci1", QStringLiteral("E&xit"), ImgExit);

    Opzioni1 = AddMenu(bar, "Opzioni1", QStringLiteral("&Option"));
    Playersname =
        AddItem(Opzioni1, "Playersname", QStringLiteral("Player's &name ..."), ImgPlayersName);
    Deck1 = AddItem(Opzioni1, "Deck1", QStringLiteral("&Deck's choice ..."), ImgDeck);
    Colori1 = AddMenu(Opzioni1, "Colori1", QStringLiteral("&Colours"), ImgColours);
    Interno = AddItem(Colori1, "Interno", QStringLiteral("&Table ..."));
    Esterno = AddItem(Colori1, "Esterno", QStringLiteral("&Background ..."));
    PuntiPartita1 = AddMenu(Opzioni1, "PuntiPartita1", QStringLiteral("&Points to win"), ImgPoints);
    // These starting marks only set what the menu shows: setChecked does not emit triggered, so no
    // command runs. At most one item of a group may start marked, here 11 points and, below,
    // Italiano.
    N11Points1 = AddCheckItem(PuntiPartita1, "N11Points1", QStringLiteral("1&1 Points"), true);
    N16Points1 = AddCheckItem(PuntiPartita1, "N16Points1", QStringLiteral("1&6 Points"), false);
    N21Points1 = AddCheckItem(PuntiPartita1, "N21Points1", QStringLiteral("&21 Points"), false);
    Language1 = AddMenu(Opzioni1, "Language1", QStringLiteral("&Language"), ImgLanguage);
    English1 = AddCheckItem(Language1, "English1", QStringLiteral("&English"), false);
    Italiano1 = AddCheckItem(Language1, "Italiano1", QStringLiteral("&Italiano"), true);
    Soundeffects = AddCheckItem(Opzioni1, "Soundeffects", QStringLiteral("Sound &effects"), true);
    SaveOptions =
        AddCheckItem(Opzioni1, "SaveOptions", QStringLiteral("&Save options on exit"), false);

    // One mark per group: choosing the item already checked leaves it checked.
    auto* points = new QActionGroup(this);
    points->setObjectName(QStringLiteral("PointsGroup"));
    // A QActionGroup is exclusive by default, so marking 16 takes the mark from 11 whether the
    // player or the code does it.
    for (QAction* item : {N11Points1, N16Points1, N21Points1}) points->addAction(item);
    auto* languages = new QActionGroup(this);
    languages->setObjectName(QStringLiteral("LanguageGroup"));
    for (QAction* item : {English1, Italiano1}) languages->addAction(item);

    Help1 = AddMenu(bar, "Help1", QStringLiteral("&Help"));
    Contents1 = AddItem(Help1, "Contents1", QStringLiteral("&Contents"), ImgContents);
    N1 = Help1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Info1 = AddItem(Help1, "Info1", QStringLiteral("&Info"), ImgInfo);

    Vuota = bar->addAction(kSpacerCaption);
    Vuota->setObjectName(QStringLiteral("Vuota"));
    // It commands nothing; disabled, the arrow keys along the bar pass over it.
    Vuota->setEnabled(false);

    // The flag sits in the bar's right corner, so it stays at the right edge whatever the
    // window's width and font.
    Bandiera = new QAction(this);
    // The flag's action is in no menu; it is seen only through the tool button that has it as
    // default action.
    Bandiera->setObjectName(QStringLiteral("Bandiera"));
    flagButton_ = new QToolButton(bar);
    flagButton_->setObjectName(QStringLiteral("BandieraButton"));
    flagButton_->setAutoRaise(true);
    // Without this a click on the flag could take the keyboard focus from the table.
    flagButton_->setFocusPolicy(Qt::NoFocus);
    flagButton_->setIconSize(QSize(16, 16));
    // The button takes its icon and tool tip from its default action and follows later changes,
    // which is why ShowFlag sets them on Bandiera and not on the button.
    flagButton_->setDefaultAction(Bandiera);
    bar->setCornerWidget(flagButton_, Qt::TopRightCorner);
    // Agrees with the mark Italiano1 starts with; a change of the starting language has to change
    // both.
    ShowFlag(ImgItalianFlag);

    SetMatchMenus(false);
}

// Sets each item outright instead of toggling it, so calling it twice with the same value does no
// harm.
void MainMenu::SetMatchMenus(bool running) {
    NuovaPartita1->setEnabled(!running);
    InterrompiPartita1->setEnabled(running);
    Punti21->setEnabled(true);
    // A submenu is disabled through its menuAction, which closes off the three targets at once and
    // leaves their check marks as they are.
    PuntiPartita1->menuAction()->setEnabled(!running);
    Deck1->setEnabled(!running);
}

// Needs Bandiera and flagButton_ to exist. Only ImgBritishFlag is named "English"; any other index
// is named "Italiano", so callers pass one of the two flags.
void MainMenu::ShowFlag(int imageIndex) {
    flagImage_ = imageIndex;
    // Hidden, changed and shown again so the bar redraws the corner at once.
    Bandiera->setVisible(false);
    Bandiera->setIcon(MenuImageIcon(imageIndex));
    const QString language =
        imageIndex == ImgBritishFlag ? QStringLiteral("English") : QStringLiteral("Italiano");
    Bandiera->setToolTip(language);
    flagButton_->setAccessibleName(language);  // a screen reader says the language, not "button"
    Bandiera->setVisible(true);
    flagButton_->setVisible(true);
}

// The design name goes on the menu and on its action, so a search by objectName finds either one.
QMenu* MainMenu::AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* MainMenu::AddMenu(QMenu* parent, const char* name, const QString& caption, int image) {
    QMenu* menu = parent->addMenu(MenuImageIcon(image), caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// The menu owns the new action, so the pointer returned is valid only as long as the menu is.
QAction* MainMenu::AddItem(QMenu* menu, const char* name, const QString& caption, int image) {
    QAction* item = menu->addAction(MenuImageIcon(image), caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

// Passes no image, so MenuImageIcon gets -1 and the item has a null icon beside its check mark.
QAction* MainMenu::AddCheckItem(QMenu* menu, const char* name, const QString& caption,
                                bool checked) {
    QAction* item = AddItem(menu, name, caption);
    item->setCheckable(true);
    item->setChecked(checked);
    return item;
}

}  // namespace trivo
