// SPDX-License-Identifier: GPL-3.0-or-later
// The host's window of a network game: a new match or one kept to resume (when there is
// one), the port the game listens on, the code the other
// player types (large, and as the code label's accessible text, which a screen reader and the
// end-to-end tests read: the code is never printed anywhere else), what the game is doing and
// whether it is announced on the local network, and Cancel. It shows what its owner tells it
// and asks its owner to listen; the session itself is the owner's.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trivo {

class TNetworkHost : public QDialog {
    Q_OBJECT
  public:
    TNetworkHost(int language, quint16 port, QWidget* parent = nullptr);

    // The port field's port; 0 when it holds none.
    quint16 Port() const;
    void ShowCode(const QString& code);
    void ShowStatus(const QString& text);
    void ShowAnnouncement(const QString& text);
    // The matches that can be resumed, each as its line reads ("Resume the match with ...");
    // the choice shows, after "A new match", only when there is one. ChosenMatch is the index
    // in `lines` of the one chosen, -1 for a new match.
    void OfferMatches(const QStringList& lines);
    int ChosenMatch() const;

    QLineEdit* PortEdit;
    QPushButton* ListenBtn;
    QLabel* CodeCaption;
    QLabel* CodeLabel;
    QLabel* StatusLabel;
    QLabel* AnnounceLabel;
    QPushButton* CancelBtn;
    QLabel* MatchCaption;
    QComboBox* MatchChoice;

  signals:
    // The player asked for the game to listen on another port (a valid one).
    void ListenWanted(quint16 port);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Listen();

    int language_;
};

// The digits of a code grouped by three for the eye: "123 456".
QString GroupedCode(const QString& code);
// A port field's text as a port from 1 to 65535; 0 for anything else.
quint16 PortFromText(const QString& text);

}  // namespace trivo
