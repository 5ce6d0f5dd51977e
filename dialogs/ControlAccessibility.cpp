// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ControlAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QWindow>
#include <algorithm>

namespace trivo {

namespace {

// Gives screen readers accessible objects of the program's own for two kinds of Qt object: actions
// that open a submenu, and line edits that carry the property named here. One factory, registered
// with Qt, looks at each object Qt asks about and either makes the matching object or leaves the
// choice to Qt. Both kinds hold no copy of what they describe: they read the action or the field
// at each call, so nothing has to be kept in step when a caption, menu or text changes.
constexpr char kWholeRuns[] = "trivoWholeTextRuns";

// "&Colours" as it is shown and named: the marks taken out, "&&" kept as one '&'.
QString WithoutMarks(const QString& caption) {
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps onto the character after the mark, which is then copied unexamined: "A && B"
        // becomes "A & B". A single '&' at the very end marks nothing and stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        name.append(caption[i]);
    }
    return name.trimmed();
}

// The first marked letter, or a null QChar when there is none, which text() tests for. A "&&" is
// stepped over as a pair; otherwise its second '&' would be taken for a mark on whatever follows,
// such as the space in "A && B".
QChar MarkedLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1];
        ++i;
    }
    return {};
}

// An action is no widget, so its window, place and visibility are worked out from the menu or menu
// bar that holds it, and its submenu is its single child. isValid() has to hold before the other
// calls: text(), child() and state() use action_ directly, and it turns null when the action is
// destroyed.
class SubmenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    explicit SubmenuItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ != nullptr && Owner() != nullptr; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        QWidget* owner = Owner();
        return owner != nullptr ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* menu = child(0);
        return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Owner());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() != nullptr
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == action_->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return WithoutMarks(action_->text());
        if (kind == QAccessible::Accelerator) {
            const QChar letter = MarkedLetter(action_->text());
            if (letter.isNull()) return {};
            // On the menu bar the letter needs Alt; inside an open menu it is pressed alone.
            return qobject_cast<QMenuBar*>(Owner()) != nullptr
                       ? QKeySequence(QStringLiteral("Alt+") + letter.toUpper())
                             .toString(QKeySequence::NativeText)
                       : QString(letter.toUpper());
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QWidget* owner = Owner();
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(owner)) place = bar->actionGeometry(action_);
        if (auto* menu = qobject_cast<QMenu*>(owner)) place = menu->actionGeometry(action_);
        // actionGeometry() answers in the owner's coordinates, while accessibility clients expect
        // screen coordinates.
        return owner != nullptr ? place.translated(owner->mapToGlobal(QPoint(0, 0))) : place;
    }
    // Still a menu item, or Qt's menus would not find it among their children (and a reader
    // would take it for an object gone); what it opens is told by its expandable state.
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* owner = Owner();
        if (owner == nullptr || !owner->isVisible() || !action_->isVisible()) {
            state.invisible = true;
        }
        // The action cannot hold the keyboard focus itself, so the item highlighted in its menu or
        // menu bar is reported as the focused one.
        if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->activeAction() == action_) {
            state.focused = true;
        }
        if (auto* bar = qobject_cast<QMenuBar*>(owner); bar && bar->activeAction() == action_) {
            state.focused = true;
        }
        if (owner != nullptr && owner->style()->styleHint(QStyle::SH_Menu_MouseTracking)) {
            state.hotTracked = true;
        }
        state.disabled = !action_->isEnabled();
        state.hasPopup = true;
        state.expandable = true;
        // Exactly one of expanded and collapsed is set, following whether the submenu is on screen
        // now.
        state.expanded = action_->menu() != nullptr && action_->menu()->isVisible();
        state.collapsed = !state.expanded;
        state.focusable = true;
        return state;
    }
    // The cast is needed because the result is a void pointer: the action interface is the second
    // base and lies at a different address from the object's start, so a plain "this" would be
    // read as the wrong type.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& name) override {
        if (name != showMenuAction() || !action_->isEnabled() || action_->menu() == nullptr) {
            return;
        }
        // The action works as a toggle: an open submenu is closed, and a closed one opens when its
        // item is made the active one.
        if (action_->menu()->isVisible()) {
            action_->menu()->hide();
        } else if (auto* bar = qobject_cast<QMenuBar*>(Owner())) {
            bar->setActiveAction(action_);
        } else if (auto* menu = qobject_cast<QMenu*>(Owner())) {
            menu->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // The menu or menu bar the item lies in.
    QWidget* Owner() const {
        if (action_ == nullptr) return nullptr;
        // An action may be added to several objects, a tool bar among them; the first menu or menu
        // bar found counts, and holders of other kinds are passed over.
        for (QObject* holder : action_->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(holder);
            if (qobject_cast<QMenu*>(widget) != nullptr || qobject_cast<QMenuBar*>(widget)) {
                return widget;
            }
        }
        return nullptr;
    }

    QPointer<QAction> action_;
};

// Shows a line edit to a reader as one unbroken run of text (see attributes()), with selection,
// caret and editing passed on to the field. Positions are QString offsets, and an end offset is
// the place just behind the last character.
class WholeRunsFieldAccessible final : public QAccessibleWidget,
                                       public QAccessibleTextInterface,
                                       public QAccessibleEditableTextInterface {
  public:
    explicit WholeRunsFieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        // The base class still answers for the other interfaces, such as the actions of a widget.
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Field()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Field()->isReadOnly();
        state.readOnly = Field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has at most one selection, number 0; for another number, or with nothing
        // selected, the answer stays 0, 0.
        if (index != 0 || !Field()->hasSelectedText()) return;
        *start = Field()->selectionStart();
        *end = *start + Field()->selectedText().size();
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // Qt's field wants a length, not an end: 2 to 5 is passed on as start 2, length 3.
        if (index == 0) Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString all = Field()->text();
        // An end that is negative or too large means the end of the text: from "abcdef", 2 to -1
        // gives "cdef". A start at or beyond the end gives an empty string.
        if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
        return start >= 0 && start < end ? all.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QRect characterRect(int offset) const override {
        // The width of one letter at the caret place the offset would have: enough for a
        // reader's magnifier to follow.
        const int left = Field()->fontMetrics().horizontalAdvance(Field()->text().left(offset));
        const QRect inner = Field()->contentsRect();
        const int width = Field()->fontMetrics().horizontalAdvance(Field()->text().mid(offset, 1));
        // Behind the last character there is no letter to measure, so the width is held to at
        // least 1 and the rectangle is not empty.
        return QRect(Field()->mapToGlobal(inner.topLeft() + QPoint(left, 0)),
                     QSize(std::max(width, 1), inner.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        // One run over the whole text, so the reader's line is the whole text.
        const int count = characterCount();
        *start = 0;
        *end = count;
        // An offset equal to the count is accepted, since the caret may stand behind the last
        // letter; further out the answer is -1, -1.
        if (offset < 0 || offset > count) *start = *end = -1;
        return QStringLiteral("language:") + Field()->locale().bcp47Name() + QLatin1Char(';');
    }

    // Editable text.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // All three editing calls end here: a deletion puts in an empty string, and an insertion
    // replaces a span of no length. In "abcdef", replacing 1 to 3 with "X" gives "aXdef".
    void replaceText(int start, int end, const QString& text) override {
        if (Field()->isReadOnly()) return;
        QString all = Field()->text();
        all.replace(start, end - start, text);
        // The cut falls on the end of the whole text: with a limit of 5, "XY" put before "abcde"
        // leaves "XYabc". setText() also moves the caret to the end, clears the undo history and
        // emits textChanged but not textEdited.
        Field()->setText(all.left(Field()->maxLength()));
    }

  private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
};

// Qt calls this with the object's class name and then those of its base classes, so subclasses of
// QLineEdit are reached too. Null passes the question on to other factories; an object returned is
// kept and deleted by Qt's accessibility cache.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        if (action->menu() != nullptr) return new SubmenuItemAccessible(action);
        return nullptr;
    }
    if (className == QLatin1String("QLineEdit") && object->property(kWholeRuns).toBool()) {
        return new WholeRunsFieldAccessible(static_cast<QLineEdit*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
    static bool installed = false;
    // Every call of UseWholeTextRuns() comes through here, so repeated calls must do nothing.
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ControlFactory);
}

void UseWholeTextRuns(QLineEdit& field) {
    InstallControlAccessibility();
    // The factory reads this mark only when Qt first asks for the field's interface, which Qt then
    // caches. Mark the field before anything asks; a later mark would not replace the interface
    // already made.
    field.setProperty(kWholeRuns, true);
}

}  // namespace trivo
