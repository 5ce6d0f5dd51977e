// SPDX-License-Identifier: GPL-3.0-or-later
// The table view over the table window's widgets: what the rules call to change what the
// table shows.
#pragma once

#include <QString>

#include "engine/TableView.h"

namespace trivo {

// A button's caption as a screen reader should say it: without the trailing dots.
QString SpokenCaption(const QString& caption);

class TForm1;

class TableViewWidgets final : public TableView {
  public:
    explicit TableViewWidgets(TForm1& form) : form_(form) {}

    void ShowCard(ViewElement slot, int code) override;
    void SetShown(ViewElement element, bool shown) override;
    void SetHandSlotEnabled(int slot, bool enabled) override;
    void SetCaption(CaptionId caption, std::string_view text) override;
    void LayoutSlots() override;
    void Repaint() override;

  private:
    void Show(ViewElement element, bool shown);
    void Tell(ViewElement element, bool shown);

    TForm1& form_;
};

}  // namespace trivo
