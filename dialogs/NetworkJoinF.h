// SPDX-License-Identifier: GPL-3.0-or-later
// The guest's window of a network game: the games found on the local network (choosing one
// fills the host and the port), the host and port typed for a game elsewhere, the code the
// host's screen shows, Join and Cancel. A failed try says why in the player's language and
// the window stays for another; the session itself is the owner's.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace trivo {

class TNetworkJoin : public QDialog {
    Q_OBJECT
  public:
    explicit TNetworkJoin(int language, QWidget* parent = nullptr);

    // The games on the local network as they come and go, by their announced name.
    void AddGame(const QString& name, const QString& host, quint16 port);
    void RemoveGame(const QString& name);
    // The local network cannot be searched: the list says why in its one line.
    void ShowBrowsingError(const QString& reason);
    void SetAddress(const QString& host, quint16 port);
    // A try under way: Join waits.
    void ShowJoining(const QString& host);
    // A try failed: the reason, and Join again; the focus goes to the field most likely wrong.
    void ShowFailure(const QString& text, bool codeWrong);
    void ShowStatus(const QString& text);

    QLabel* GamesCaption;
    QListWidget* GamesList;
    QLineEdit* HostEdit;
    QLineEdit* PortEdit;
    QLineEdit* CodeEdit;
    QLabel* StatusLabel;
    QPushButton* JoinBtn;
    QPushButton* CancelBtn;

  signals:
    // Join pressed with a host, a port and a code of six digits.
    void JoinWanted(const QString& host, quint16 port, const QString& code);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Join();
    void GameChosen(QListWidgetItem* item);
    // The list's line while it holds no game (none found yet, or why none can be).
    void ShowListLine(const QString& text);

    int language_;
};

}  // namespace trivo
