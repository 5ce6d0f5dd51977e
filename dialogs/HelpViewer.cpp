// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HelpViewer.h"

#include <QFile>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "dialogs/DialogParts.h"
#include "dialogs/WindowPlacement.h"

namespace trivo {

namespace {

// Shows the help document in a window and keeps its browser inside the program's resources.
// ShowContents derives the document's folder, checks the page with IsDocumentPage, and then loads
// either the page or a plain notice. From then on each clicked link goes through FollowLink and
// the same check, while loadResource filters what a page pulls in. The folder has to be set before
// any check, because with none set no page passes.
constexpr int kViewerWidth = 640;
constexpr int kViewerHeight = 520;

bool IsProgramResource(const QUrl& url) {
    return url.scheme() == QLatin1String("qrc") && url.host().isEmpty();
}

// A qrc: URL as the file path Qt's resource system knows (":/...").
QString ResourceFile(const QUrl& url) {
    // Normalising first means "/help/a/../b.html" is looked up as ":/help/b.html".
    return QLatin1Char(':') + url.adjusted(QUrl::NormalizePathSegments).path();
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("HelpBrowser"));
    // Links are followed here, and only inside the document.
    setOpenExternalLinks(false);
    setOpenLinks(false);
    // A caret that the arrow keys move: a screen reader reads the line, word or letter it
    // reaches, and the text is read line by line as a sighted reader scrolls it.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

// The folder test uses the normalised path: "/help/../other/x.html" becomes "/other/x.html" and
// fails against "/help/". The empty-folder test is needed because every path starts with an empty
// string.
bool HelpBrowser::IsDocumentPage(const QUrl& url) const {
    return IsProgramResource(url) && !folder_.isEmpty() &&
           url.adjusted(QUrl::NormalizePathSegments).path().startsWith(folder_) &&
           QFile::exists(ResourceFile(url));
}

// Relative names are resolved against the current page before the check. A refused name yields an
// invalid QVariant, so the page shows without that item.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = source().isValid() ? source().resolved(name) : name;
    if (!IsProgramResource(url)) return {};
    return QTextBrowser::loadResource(type, url);
}

void HelpBrowser::FollowLink(const QUrl& link) {
    // A bare "#part" link only scrolls, leaving the source and the history alone.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = source().resolved(link);
    // A link that fails the check is dropped silently and the current page stays.
    if (IsDocumentPage(target)) setSource(target);
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpViewer"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Trivo Help"));
    browser_ = new HelpBrowser(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(kViewerWidth, kViewerHeight);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    // Esc closes the help, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpViewer::ShowContents(const QUrl& document, int language) {
    const QString path = document.path();
    browser_->SetDocumentFolder(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
    found_ = browser_->IsDocumentPage(document);
    if (found_) {
        browser_->setSource(document);
        browser_->clearHistory();
    } else {
        browser_->setSource(QUrl());
        const QString notice = language == 1
                                   ? QStringLiteral(
                                         "Il documento della guida %1 non e' stato trovato.\n\n"
                                         "Il gioco continua senza la guida.")
                                   : QStringLiteral(
                                         "The help document %1 could not be found.\n\n"
                                         "The game goes on without it.");
        browser_->setPlainText(notice.arg(document.fileName()));
    }
    // The text is named by the document's title and says how it is read: a reader says both
    // when the text gets the focus.
    const QString title = browser_->documentTitle();
    browser_->setAccessibleName(title.isEmpty() ? windowTitle() : title);
    browser_->setAccessibleDescription(
        language == 1 ? QStringLiteral("Frecce su e giù per leggere riga per riga, Esc chiude.")
                      : QStringLiteral("Up and Down arrows read line by line, Esc closes."));
    if (!placed_) {
        CentreOnScreen(this);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // The text has the focus, not the window: the keys read and move in it at once.
    browser_->setFocus(Qt::OtherFocusReason);
}

}  // namespace trivo
