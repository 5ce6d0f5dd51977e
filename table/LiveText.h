// The table's spoken news: a text that assistive technology listens to. Each announcement
// replaces the text and goes out as a name change and a text update of a notification, which
// screen readers say without the focus moving. It draws nothing and takes no input.
#pragma once

#include <QString>
#include <QWidget>

namespace trivo {

class LiveText : public QWidget {
    Q_OBJECT
  public:
    explicit LiveText(QWidget* parent);

    void Announce(const QString& text);
    const QString& Text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent*) override {}

  private:
    QString text_;
};

}  // namespace trivo
