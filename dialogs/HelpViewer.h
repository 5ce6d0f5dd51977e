// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own help viewer: a window that shows the shipped help document.
// Links lead only to pages of that document; nothing outside the program's own resources is
// opened, fetched or shown.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace trivo {

// A text browser that follows links only to pages below the document's folder and loads
// nothing (pages, pictures, style sheets) from outside the program's resources.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void SetDocumentFolder(const QString& folder) { folder_ = folder; }
    // True for a page of the help document.
    bool IsDocumentPage(const QUrl& url) const;
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void FollowLink(const QUrl& link);

    QString folder_;  // resource path of the document's folder, "/help/"
};

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the window at the start of `document` (a qrc: URL), or a notice in the game's
    // language (1 Italian, else English) when the document is missing.
    void ShowContents(const QUrl& document, int language);
    bool DocumentFound() const { return found_; }
    HelpBrowser* Browser() const { return browser_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    HelpBrowser* browser_;
    bool found_ = false;
    bool placed_ = false;  // centred on the screen at its first opening, then left where put
};

}  // namespace trivo
