// SPDX-License-Identifier: GPL-3.0-or-later
// A card picture control of the table window: draws its own copy of the picture last shown,
// stretched to its size. The player's hand slots also turn mouse input into the three events
// their handlers expect: a left click gives Clicked then MouseUp, a double click gives
// Clicked, MouseUp, DoubleClicked, and a right click only MouseUp.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace trivo {

class CardSlot : public QWidget {
    Q_OBJECT
  public:
    explicit CardSlot(QWidget* parent);

    // Keeps a copy of the picture, so a later change of the active set leaves it alone.
    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

    // An inert slot lets every mouse event through to what lies below it.
    void SetInert(bool inert);

  signals:
    void Clicked();
    void MouseUp(bool rightButton, bool ctrlHeld);
    void DoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QPixmap picture_;
    bool leftPressed_ = false;     // a left press began here and has not been released
    bool swallowRelease_ = false;  // the release that ends a double click gives nothing
};

}  // namespace trivo
