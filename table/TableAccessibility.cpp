// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "table/CardSlot.h"
#include "table/LiveText.h"

namespace trivo {

namespace {

// Supplies what Qt's accessibility layer tells assistive technology about the cards, the
// announcement text, the menu bar's spacer and the menu items with trailing dots. The setters near
// the end store facts about a card as dynamic properties on its widget; the accessible objects
// that the factory creates read them back whenever they are asked. For a card's wording and for
// presses they turn to the card's window as a CardReader. The factory has to be installed before
// any of these objects is first queried, because Qt keeps the interface it first made for an
// object.
constexpr const char* kPressable = "trivoPressable";
constexpr const char* kSelected = "trivoSelected";
constexpr const char* kPlace = "trivoPlace";
constexpr const char* kHandSlot = "trivoHandSlot";
constexpr const char* kCard = "trivoCard";

// A hand card is a button whose press plays it, as a double click does; its description is
// the keys, said with the first card that gets the focus (the mouse hint stays its tooltip).
class CardSlotAccessible final : public QAccessibleWidget {
  public:
    // The role is chosen once, here, while text() and state() read the property afresh each time.
    // A card must therefore be marked pressable before its interface is first created, or it stays
    // a Graphic.
    explicit CardSlotAccessible(QWidget* card)
        : QAccessibleWidget(card, card->property(kPressable).toBool() ? QAccessible::Button
                                                                      : QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        const CardReader* reader = Reader();
        if (reader != nullptr && t == QAccessible::Name) return reader->SpokenCardName(widget());
        if (t == QAccessible::Description && Pressable()) {
            // Returning here even when the hint is empty keeps the base class from offering the
            // tooltip as the description.
            return reader != nullptr ? reader->HandKeysHint() : QString();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        if (!Pressable()) return QAccessibleWidget::actionNames();
        return {pressAction()};
    }
    void doAction(const QString& action) override {
        // The press goes through the window, so it takes the same path as the play keys. Any other
        // action name, or a card whose window is no CardReader, is left to the base class.
        CardReader* reader = Reader();
        if (!Pressable() || action != pressAction() || reader == nullptr) {
            QAccessibleWidget::doAction(action);
            return;
        }
        const std::optional<CardWhereabouts> where = WhereaboutsOf(widget());
        // Slot 0 stands for a card outside the hand, and is also what an unset property reads as,
        // so neither plays anything.
        if (where && where->handSlot != 0) reader->PressHandCard(where->handSlot);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A slot that shows no picture holds no card: nothing to read out.
        if (static_cast<const CardSlot*>(widget())->Picture().isNull()) s.invisible = true;
        if (widget()->property(kPressable).toBool()) {
            s.selectable = true;
            s.selected = widget()->property(kSelected).toBool();
        }
        return s;
    }

  private:
    bool Pressable() const { return widget()->property(kPressable).toBool(); }
    // A cross-cast from the widget to the window's second base class, hence dynamic_cast. It gives
    // null when the card sits in a window that does not implement CardReader, which callers check.
    CardReader* Reader() const { return dynamic_cast<CardReader*>(widget()->window()); }
};

// The notification whose name and text are the latest announcement.
class LiveTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit LiveTextAccessible(LiveText* live)
        : QAccessibleWidget(live, QAccessible::Notification) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the result is a void pointer, and the text interface is a second base
        // at its own address within the object.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Live()->Notice();
        return QAccessibleWidget::text(t);
    }

    // The text is read-only, without caret or selection, so the selection and cursor methods give
    // fixed answers and ignore changes.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        // The end is exclusive: start 3 and end 7 give the four characters from index 3. An end
        // past the text is cut to its length.
        return Live()->Notice().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Live()->Notice().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    const LiveText* Live() const { return static_cast<const LiveText*>(widget()); }
};

// The menu bar lists its actions only, so the flag in its corner would never be reached, and
// the blank spacer before it would be read as an empty item. The spacer's place in the list
// therefore stands for the flag: a picture named by the language it shows, where the flag is.
class SpacerAccessible final : public QAccessibleInterface {
  public:
    explicit SpacerAccessible(QAction* spacer) : spacer_(spacer) {}

    // The interface counts as valid only while the spacer still belongs to a menu bar, since the
    // flag is found through that bar.
    bool isValid() const override { return spacer_ != nullptr && Bar() != nullptr; }
    QObject* object() const override { return spacer_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Bar());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // The flag is looked up at each call, so a corner widget that is set later or replaced is
        // picked up; without one the name is empty.
        QWidget* flag = Flag();
        return t == QAccessible::Name && flag != nullptr ? flag->accessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QWidget* flag = Flag();
        if (flag == nullptr) return {};
        return QRect(flag->mapToGlobal(QPoint(0, 0)), flag->size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State s;
        QWidget* flag = Flag();
        s.invisible = flag == nullptr || !flag->isVisible();
        s.readOnly = true;
        return s;
    }

  private:
    QMenuBar* Bar() const {
        if (spacer_ == nullptr) return nullptr;
        // An action can be attached to several objects; the first menu bar among them is taken.
        for (QObject* owner : spacer_->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar;
        }
        return nullptr;
    }
    QWidget* Flag() const {
        QMenuBar* bar = Bar();
        return bar != nullptr ? bar->cornerWidget(Qt::TopRightCorner) : nullptr;
    }
    QAction* spacer_;
};

// A menu item that opens a dialog shows it by trailing dots, which a reader would speak as
// "dot dot dot"; its accessible name leaves them out. Everything else is what Qt gives a menu
// item: the menu as parent, its place in the menu, the active item focused, press triggers it.
QString NameWithoutDots(const QString& caption) {
    QString name;
    for (qsizetype k = 0; k < caption.size(); ++k) {
        // Skips the mnemonic mark and keeps the character after it: "&Score..." becomes "Score..."
        // and the loop below leaves "Score". A lone '&' at the very end has nothing to mark and is
        // kept.
        if (caption[k] == QLatin1Char('&') && k + 1 < caption.size()) ++k;  // "&&" is one '&'
        name += caption[k];
    }
    // Spaces go in the same loop as dots, so "Open ..." ends as "Open". A caption of dots alone
    // ends up empty, which stops the loop.
    while (name.endsWith(QChar(0x2026)) || name.endsWith(QLatin1Char('.')) ||
           name.endsWith(QLatin1Char(' '))) {
        name.chop(1);
    }
    return name;
}

// Stricter than NameWithoutDots: a single closing full stop does not count, so such an item keeps
// Qt's own interface.
bool EndsInDots(const QString& caption) {
    const QString trimmed = caption.trimmed();
    return trimmed.endsWith(QLatin1String("...")) || trimmed.endsWith(QChar(0x2026));
}

QMenu* OwnerMenu(const QAction* action) {
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) return menu;
    }
    return nullptr;
}

class DottedMenuItemAccessible final : public QAccessibleInterface,
                                       public QAccessibleActionInterface {
  public:
    explicit DottedMenuItemAccessible(QAction* action) : action_(action) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }
    // The QPointer turns null when the action is deleted, so an interface that outlives it reports
    // itself invalid instead of reaching a dead object.
    bool isValid() const override { return action_ != nullptr && Menu() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QMenu* menu = Menu();
        return menu != nullptr ? menu->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Menu());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (action_ == nullptr) return {};
        if (t == QAccessible::Name) return NameWithoutDots(action_->text());
        if (t == QAccessible::Accelerator) {
            return action_->shortcut().toString(QKeySequence::NativeText);
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenu* menu = Menu();
        if (menu == nullptr) return {};
        // The geometry is relative to the menu, whereas accessibility clients expect screen
        // coordinates.
        const QRect place = menu->actionGeometry(action_);
        return QRect(menu->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        QMenu* menu = Menu();
        if (menu == nullptr || action_ == nullptr) return s;
        s.focusable = true;
        s.invisible = !menu->isVisible() || !action_->isVisible();
        s.focused = menu->activeAction() == action_;
        s.disabled = !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled item ignores the press, as it would ignore a click.
        if (action_ != nullptr && action_->isEnabled() && name == pressAction()) {
            action_->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QMenu* Menu() const { return action_ != nullptr ? OwnerMenu(action_) : nullptr; }
    QPointer<QAction> action_;
};

// Qt asks with the object's class name and then those of its base classes; null passes the
// question on, so Qt's defaults serve everything not named here. The names include the namespace,
// as the meta-object gives them.
QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("trivo::CardSlot")) {
        return new CardSlotAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("trivo::LiveText")) {
        return new LiveTextAccessible(static_cast<LiveText*>(object));
    }
    // Tested before the general QAction case, so that the spacer is recognised by its object name
    // whatever its caption.
    if (className == QLatin1String("QAction") && object->objectName() == QLatin1String("Vuota")) {
        return new SpacerAccessible(static_cast<QAction*>(object));
    }
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        if (EndsInDots(action->text()) && OwnerMenu(action) != nullptr) {
            return new DottedMenuItemAccessible(action);
        }
    }
    return nullptr;
}

}  // namespace

void InstallTableAccessibility() {
    static bool installed = false;
    // The table window's constructor calls this, so a second window must not install the factory
    // again.
    if (installed) return;
    installed = true;
    QAccessible::installFactory(TableFactory);
}

void SetCardPressable(QWidget* card, bool pressable) { card->setProperty(kPressable, pressable); }

void SetCardSelected(QWidget* card, bool selected) {
    if (CardSelected(card) == selected) return;
    card->setProperty(kSelected, selected);
    // The property is stored before this test, so a reader started later still finds the right
    // state when it asks.
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    // The event names which flags changed, not their new values, so this is true for deselecting
    // as well; the new value comes from state().
    changed.selected = true;
    QAccessibleStateChangeEvent event(card, changed);
    QAccessible::updateAccessibility(&event);
}

bool CardSelected(const QWidget* card) { return card->property(kSelected).toBool(); }

void SetCardPlace(QWidget* card, CardPlace place, int handSlot) {
    card->setProperty(kPlace, static_cast<int>(place));
    card->setProperty(kHandSlot, handSlot);
}

void SetShownCard(QWidget* card, int code) {
    // An unset property also reads as 0, so without the validity test a first call with code 0
    // would pass for no change and never be stored.
    if (card->property(kCard).toInt() == code && card->property(kCard).isValid()) return;
    card->setProperty(kCard, code);
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(card, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

std::optional<CardWhereabouts> WhereaboutsOf(const QWidget* card) {
    const QVariant place = card->property(kPlace);
    // Only the place decides whether the card is known; a slot or card code not yet set reads as
    // 0.
    if (!place.isValid()) return std::nullopt;
    return CardWhereabouts{static_cast<CardPlace>(place.toInt()), card->property(kHandSlot).toInt(),
                           card->property(kCard).toInt()};
}

// "Punti..." is read "Punti": a reader would say the dots one by one.
QString SpokenCaption(const QString& caption) {
    QString spoken = caption.trimmed();
    while (spoken.endsWith(QLatin1Char('.')) || spoken.endsWith(QChar(0x2026))) spoken.chop(1);
    // Trimmed again for a space before the dots: "Punti ..." loses its dots, then the space.
    // Unlike NameWithoutDots, this leaves any '&' in place.
    return spoken.trimmed();
}

}  // namespace trivo
