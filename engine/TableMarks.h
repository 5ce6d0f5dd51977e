// SPDX-License-Identifier: GPL-3.0-or-later
// Showing and hiding the frames that mark the table cards a capture takes. The rules keep
// track of the marks they have shown, so hiding them all touches only those.
#pragma once

#include <bit>

#include "engine/GameContext.h"

namespace trivo {

static_assert(kTableCapacity < 64, "one bit per table slot");

inline void ShowTableMark(GameContext& ctx, int slot) {
    ctx.view.SetShown(TableMark(slot), true);
    ctx.state.TableMarksShown |= std::uint64_t{1} << slot;
}

inline void HideAllTableMarks(GameContext& ctx) {
    if (ctx.view.Draws()) {
        for (std::uint64_t shown = ctx.state.TableMarksShown; shown != 0; shown &= shown - 1) {
            ctx.view.SetShown(TableMark(std::countr_zero(shown)), false);
        }
    }
    ctx.state.TableMarksShown = 0;
}

// After the view's LayoutSlots, which hides every mark itself.
inline void ForgetTableMarks(GameContext& ctx) { ctx.state.TableMarksShown = 0; }

}  // namespace trivo
