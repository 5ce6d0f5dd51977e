// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog that gives its window back while it is hidden. A hidden dialog would otherwise keep
// its native window and its backing store (width × height × 4 bytes, shared with the X
// server) for the whole run, although each one is shown only now and then; the next show
// makes them anew, which costs less than a frame. The widgets and their state stay.
#pragma once

#include <QDialog>

namespace trivo {

class ReleasingDialog : public QDialog {
  public:
    using QDialog::QDialog;

  protected:
    void hideEvent(QHideEvent* event) override;
};

}  // namespace trivo
