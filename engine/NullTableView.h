// SPDX-License-Identifier: GPL-3.0-or-later
// A table view that shows nothing: for the headless driver, benchmarks and tests that only
// look at the state. It says so (Draws() is false), so the drawing routines skip it.
#pragma once

#include "engine/TableView.h"

namespace trivo {

class NullTableView final : public TableView {
  public:
    NullTableView() : TableView(false) {}
    void ShowCard(ViewElement, int) override {}
    void SetShown(ViewElement, bool) override {}
    void SetHandSlotEnabled(int, bool) override {}
    void SetCaption(CaptionId, std::string_view) override {}
    void LayoutSlots() override {}
    void Repaint() override {}
};

}  // namespace trivo
