// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/LabelAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QVariant>

#include "dialogs/DialogParts.h"

namespace trivo {
namespace {

// The object names of the siblings a heading is the label of.
constexpr char kLabelFor[] = "trivoLabelFor";

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

QStringList NamedBy(const QObject& heading) { return heading.property(kLabelFor).toStringList(); }

QList<QLabel*> Siblings(const QWidget& widget) {
    QWidget* parent = widget.parentWidget();
    if (parent == nullptr) return {};
    return parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// Qt's view of a label (its name, its place, its states), with a role that does not change
// with its contents and the label relations marked on it or on its headings.
class DialogLabelAccessible final : public QAccessibleWidget, public QAccessibleImageInterface {
  public:
    DialogLabelAccessible(QLabel* label, bool picture)
        : QAccessibleWidget(label, picture ? QAccessible::Graphic : QAccessible::StaticText),
          picture_(picture) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface && picture_) {
            return static_cast<QAccessibleImageInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        QString name = widget()->accessibleName();
        if (name.isEmpty() && !picture_) name = static_cast<QLabel*>(widget())->text();
        return name;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {  // what this one names
            QWidget* parent = widget()->parentWidget();
            for (const QString& name : NamedBy(*widget())) {
                QWidget* figure = parent != nullptr ? parent->findChild<QWidget*>(
                                                          name, Qt::FindDirectChildrenOnly)
                                                    : nullptr;
                if (figure == nullptr) continue;
                if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(figure)) {
                    found.append({named, QAccessible::Labelled});
                }
            }
        }
        if ((match & QAccessible::Label) && !widget()->objectName().isEmpty()) {  // its names
            for (QLabel* sibling : Siblings(*widget())) {
                if (!NamedBy(*sibling).contains(widget()->objectName())) continue;
                if (QAccessibleInterface* heading =
                        QAccessible::queryAccessibleInterface(sibling)) {
                    found.append({heading, QAccessible::Label});
                }
            }
        }
        return found;
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

  private:
    bool picture_;
};

// Qt asks for a label's view as soon as its text is first set, before anything is marked on
// it, and keeps it: so every design label gets this view, and its relations are looked up
// when a reader asks.
QAccessibleInterface* LabelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("trivo::PictureLabel")) {
        return new DialogLabelAccessible(static_cast<QLabel*>(object), true);
    }
    if (className == QLatin1String("trivo::DesignLabel")) {
        return new DialogLabelAccessible(static_cast<QLabel*>(object), false);
    }
    return nullptr;
}

}  // namespace

void InstallDialogLabelAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(LabelFactory);
}

void MarkLabelFor(QLabel& heading, const QList<QWidget*>& figures) {
    QStringList names = NamedBy(heading);
    for (const QWidget* figure : figures) {
        if (figure != nullptr && !names.contains(figure->objectName())) {
            names << figure->objectName();
        }
    }
    heading.setProperty(kLabelFor, names);
}

}  // namespace trivo
