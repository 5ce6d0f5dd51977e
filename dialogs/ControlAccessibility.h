// SPDX-License-Identifier: GPL-3.0-or-later
// How two kinds of control look to a screen reader, where Qt's own view misleads it:
//
// - An item that opens a submenu is a plain menu item to Qt, so a reader says "Colours" as it
//   would say a command. Here it is expandable, and the reader says "Colours collapsed" (and
//   "expanded" once it is open).
// - A one-line text field tells Qt's text attributes as runs of no length; the reader builds
//   the line from those runs and leaves out its last letter ("Playe" for "Player"). Here the
//   field is one run, carrying its language (the widget's locale), which a reader that
//   follows the text's language can give to its voice.
#pragma once

class QLineEdit;

namespace trivo {

// Puts both views in place; every call after the first does nothing.
void InstallControlAccessibility();

// The field gets the whole-run view (it must be made after InstallControlAccessibility, or
// before any reader looked at it).
void UseWholeTextRuns(QLineEdit& field);

}  // namespace trivo
