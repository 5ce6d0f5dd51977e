// Showing and hiding the frames that mark the table cards a capture takes. The rules keep
// track of the marks they have shown, so hiding them all touches only those.
#pragma once

#include "engine/GameContext.h"

namespace trivo {

static_assert(kTableCapacity < 64, "one bit per table slot");

inline void ShowTableMark(GameContext& ctx, int slot) {
    ctx.view.SetShown(TableMark(slot), true);
    ctx.state.TableMarksShown |= std::uint64_t{1} << slot;
}

inline void HideAllTableMarks(GameContext& ctx) {
    std::uint64_t shown = ctx.state.TableMarksShown;
    for (int slot = 1; shown != 0; ++slot) {
        if (shown & (std::uint64_t{1} << slot)) {
            ctx.view.SetShown(TableMark(slot), false);
            shown &= ~(std::uint64_t{1} << slot);
        }
    }
    ctx.state.TableMarksShown = 0;
}

// After the view's LayoutSlots, which hides every mark itself.
inline void ForgetTableMarks(GameContext& ctx) { ctx.state.TableMarksShown = 0; }

}  // namespace trivo
