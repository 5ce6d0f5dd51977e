// SPDX-License-Identifier: GPL-3.0-or-later
// The two drawn shapes of the table window: the felt (a filled rectangle with a thin black
// outline) and the raised frame around the last-take panel.
#pragma once

#include <QColor>
#include <QWidget>

namespace trivo {

class FeltShape : public QWidget {
    Q_OBJECT
  public:
    explicit FeltShape(QWidget* parent);
    void SetFillColour(const QColor& colour);
    QColor FillColour() const { return fill_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
};

class RaisedBevel : public QWidget {
    Q_OBJECT
  public:
    explicit RaisedBevel(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace trivo
