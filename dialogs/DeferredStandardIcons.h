// SPDX-License-Identifier: GPL-3.0-or-later
// The style's standard icons (the OK and Cancel glyphs, the menu bar's overflow arrow, the
// message boxes' symbols) looked up only when one is first drawn or measured. The style finds
// them in the icon theme, and its fallback pictures make Qt ask every image format plugin
// whether it knows them: costs the start-up would pay for icons it mostly never shows.
#pragma once

namespace trivo {

// Wraps the application's style so that standardIcon() answers at once with an icon that
// asks the style for the real one on first use. The look does not change. Call once, after
// the application object exists and before the first window.
void DeferStandardIcons();

}  // namespace trivo
