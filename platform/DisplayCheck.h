// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the program can open a window at all, worked out before the application object is
// made: Qt ends a program that cannot with an abort and a hint to reinstall it, which helps
// nobody who only started it without a display.
#pragma once

#include <string>

namespace trivo {

// Empty when a display can be opened (or the platform chosen is one this check does not know,
// so that Qt decides); else one line for standard error that says there is no display to open,
// why, and how to run the game. Looks at QT_QPA_PLATFORM and XDG_SESSION_TYPE as Qt does, then
// tries the X display of DISPLAY or the Wayland compositor's socket. An X display of fewer
// than 15 bits a pixel (256 colours), on which Qt draws nothing, is refused the same way.
std::string NoDisplayMessage();
// The same, with the program's arguments first: Qt's "-platform NAME" and "-display NAME"
// (or "--platform", "--display") count before QT_QPA_PLATFORM and DISPLAY, as in Qt.
std::string NoDisplayMessage(int argc, const char* const* argv);

}  // namespace trivo
