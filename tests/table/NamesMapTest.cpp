// SPDX-License-Identifier: GPL-3.0-or-later
// The names map (docs/NAMES.md) against the running program: the table window and every
// dialog are built, and each object that carries a name must have its row in the map, in the
// section of the window it lies in. A control added without its row fails here by name.
//
// How the map is read: a line starting with "## " opens a window's section, keyed by every
// `name` on that line (the window's object name among them); a table row names what it
// documents in its first cell, one `name` each, or a numbered run written `Image1` … `Image10`.
// An object is looked up in the section of its nearest ancestor that keys one; a window that
// keys its own section is documented by its heading.
#include <QAction>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "dialogs/HelpViewer.h"
#include "dialogs/Info.h"
#include "dialogs/InputNomeF.h"
#include "dialogs/NetworkHostF.h"
#include "dialogs/NetworkJoinF.h"
#include "dialogs/ScegliMazzoF.h"
#include "engine/TableView.h"
#include "platform/MemoryStatus.h"
#include "platform/SoundPlayer.h"
#include "table/TForm1.h"
#include "table/TrivoSession.h"
#include "tests/support/SilentOutput.h"

#ifndef TRIVO_NAMES_MAP
#error "TRIVO_NAMES_MAP must name docs/NAMES.md"
#endif

namespace {

// Section key -> the names its rows document. Standard containers: QHash sets GCC's
// link-time optimiser warning about allocation sizes.
using Names = std::set<QString>;
using Sections = std::map<QString, Names>;

// The `quoted` names of a piece of text, in order, with what stands between them.
struct Quoted {
    QStringList names;
    QStringList between;  // between[i] lies between names[i] and names[i + 1]
};

Quoted QuotedNames(const QString& text) {
    Quoted quoted;
    const QStringList pieces = text.split(QLatin1Char('`'));
    for (qsizetype i = 1; i < pieces.size(); i += 2) {
        quoted.names << pieces[i];
        if (i + 1 < pieces.size()) quoted.between << pieces[i + 1];
    }
    return quoted;
}

// `Image1` … `Image10` stands for Image1, Image2, ..., Image10.
void AddRun(const QString& first, const QString& last, Names& names) {
    static const QRegularExpression numbered(QStringLiteral("^(.*\\D)(\\d+)$"));
    const QRegularExpressionMatch a = numbered.match(first);
    const QRegularExpressionMatch b = numbered.match(last);
    if (!a.hasMatch() || !b.hasMatch() || a.captured(1) != b.captured(1)) return;
    const int from = a.captured(2).toInt();
    const int to = b.captured(2).toInt();  // a run written backwards stands for nothing
    for (int n = from; n <= to; ++n) names.insert(a.captured(1) + QString::number(n));
}

Names RowNames(const QString& firstCell) {
    const Quoted quoted = QuotedNames(firstCell);
    Names names;
    for (qsizetype i = 0; i < quoted.names.size(); ++i) {
        names.insert(quoted.names[i]);
        if (i + 1 < quoted.names.size()) {
            const QString gap = quoted.between[i].trimmed();
            if (gap == QStringLiteral("…") || gap == QStringLiteral("..."))
                AddRun(quoted.names[i], quoted.names[i + 1], names);
        }
    }
    return names;
}

Sections ReadNamesMap(const QString& text) {
    Sections sections;
    QStringList keys;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("## "))) {
            keys = QuotedNames(line).names;
            for (const QString& key : keys) sections[key];
            continue;
        }
        if (keys.isEmpty() || !line.startsWith(QLatin1Char('|'))) continue;
        const QString firstCell = line.section(QLatin1Char('|'), 1, 1);
        const Names names = RowNames(firstCell);
        for (const QString& key : keys) sections[key].insert(names.begin(), names.end());
    }
    return sections;
}

// Names Qt gives its own helper objects ("qt_scrollarea_viewport", the main window's
// "_layout"); none of ours begins so.
bool IsQtsOwn(const QString& name) {
    return name.startsWith(QStringLiteral("qt_")) || name.startsWith(QLatin1Char('_'));
}

// The section an object's name is looked up in: that of its nearest named ancestor with one.
QString SectionOf(const QObject* object, const Sections& sections) {
    for (const QObject* at = object->parent(); at != nullptr; at = at->parent()) {
        if (sections.count(at->objectName()) != 0) return at->objectName();
    }
    return QString();
}

// Every named object under root (root included) that the map lacks, one line each.
QStringList Unmapped(const QObject* root, const Sections& sections) {
    std::set<QString> missing;
    QList<const QObject*> objects{root};
    for (const QObject* child : root->findChildren<QObject*>()) objects << child;
    for (const QObject* object : objects) {
        const QString name = object->objectName();
        if (name.isEmpty() || IsQtsOwn(name)) continue;
        const QString section = SectionOf(object, sections);
        const bool documented = sections.count(name) != 0 ||
                                (!section.isEmpty() && sections.at(section).count(name) != 0);
        if (documented) continue;
        missing.insert(QStringLiteral("%1 (%2) under `%3`")
                           .arg(name, QLatin1String(object->metaObject()->className()),
                                section.isEmpty() ? QStringLiteral("no window") : section));
    }
    return QStringList(missing.begin(), missing.end());
}

}  // namespace

class NamesMapTest : public QObject {
    Q_OBJECT
  private slots:
    // The reader itself, on small maps: what it must find and what it must not.
    void readerFindsRowsBySection_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("documented");
        const QString map = QStringLiteral(
            "# Names\n"
            "## The window (`Form1`)\n"
            "| Name | Meaning |\n"
            "|---|---|\n"
            "| `Label1` | the title |\n"
            "| `Image1` … `Image10` | the table slots |\n"
            "| `Image13`, `Image15` | two hand slots |\n"
            "| `Sweep5` … `Sweep3` | a run written backwards |\n"
            "Text about `Stray` outside a row.\n"
            "## A dialog (`Dialog`)\n"
            "| `Label2` | a `Mentioned` name in a later cell |\n");
        QTest::newRow("a row of its section") << map << "Form1"
                                              << "Label1" << true;
        QTest::newRow("inside a numbered run") << map << "Form1"
                                               << "Image7" << true;
        QTest::newRow("the end of a run") << map << "Form1"
                                          << "Image10" << true;
        QTest::newRow("past a run") << map << "Form1"
                                    << "Image11" << false;
        QTest::newRow("two names in one cell") << map << "Form1"
                                               << "Image15" << true;
        QTest::newRow("a list is not a run") << map << "Form1"
                                             << "Image14" << false;
        QTest::newRow("inside a backward run") << map << "Form1"
                                               << "Sweep4" << false;
        QTest::newRow("another window's row") << map << "Form1"
                                              << "Label2" << false;
        QTest::newRow("text outside the rows") << map << "Form1"
                                               << "Stray" << false;
        QTest::newRow("a later cell") << map << "Dialog"
                                      << "Mentioned" << false;
        QTest::newRow("a row removed")
            << QString(map).remove(QStringLiteral("| `Label1` | the title |\n")) << "Form1"
            << "Label1" << false;
    }
    void readerFindsRowsBySection() {
        QFETCH(QString, map);
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(bool, documented);
        const Sections sections = ReadNamesMap(map);
        QVERIFY(sections.count(section) != 0);
        QCOMPARE(sections.at(section).count(name) != 0, documented);
    }

    // The table window with every dialog made, an extra table slot and the help viewer.
    void everyObjectNameIsInTheMap() {
        QFile file(QStringLiteral(TRIVO_NAMES_MAP));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const Sections sections = ReadNamesMap(QString::fromUtf8(file.readAll()));

        trivo::PrepareApplication();
        QTemporaryDir folder;
        trivo::TrivoSession session(7, trivo::test::SilentSounds(),
                                    folder.filePath(QStringLiteral("Trivo.ini")));
        trivo::TForm1& form = session.Form();
        session.DealerDraw();
        session.HandScore();
        session.ScoreList();
        new trivo::TInserisciNome(session.State(), &form);
        new trivo::TScegliMazzo(session.State(), form.Pictures(), &form);
        new trivo::TAboutBox(trivo::MemoryStatus{}, QLocale::c(), &form);
        new trivo::HelpViewer(&form);
        new trivo::TNetworkHost(1, 47311, &form);
        new trivo::TNetworkJoin(1, &form);
        // A table past the design's ten slots makes slots (and frames) of its own.
        form.View().ShowCard(trivo::TableSlot(11), 1);

        const QStringList missing = Unmapped(&form, sections);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("names missing from %1:\n  %2")
                                .arg(file.fileName(), missing.join(QStringLiteral("\n  ")))));
    }
};

QTEST_MAIN(NamesMapTest)
#include "NamesMapTest.moc"
