// SPDX-License-Identifier: GPL-3.0-or-later
// The table view over the table window's widgets: what the rules call to change what the
// table shows.
#pragma once

#include "engine/TableView.h"

namespace trivo {

class KeyboardPlay;
class PictureStore;
class TableNarrator;
class TableWidgets;

class TableViewWidgets final : public TableView {
  public:
    // What shows is set on `widgets`; the keys hear where the focus goes, the narrator what
    // is to be said.
    TableViewWidgets(TableWidgets& widgets, const PictureStore& pictures, KeyboardPlay& keys,
                     TableNarrator& narrator)
        : widgets_(widgets), pictures_(pictures), keys_(keys), narrator_(narrator) {}

    void ShowCard(ViewElement slot, int code) override;
    void SetShown(ViewElement element, bool shown) override;
    void SetHandSlotEnabled(int slot, bool enabled) override;
    void SetCaption(CaptionId caption, std::string_view text) override;
    void LayoutSlots() override;
    void Repaint() override;

  private:
    void Show(ViewElement element, bool shown);
    void Tell(ViewElement element, bool shown);

    TableWidgets& widgets_;
    const PictureStore& pictures_;
    KeyboardPlay& keys_;
    TableNarrator& narrator_;
};

}  // namespace trivo
