// SPDX-License-Identifier: GPL-3.0-or-later
// How the dialogs' labels look to a screen reader, where Qt's own view of a QLabel misleads:
//
// - A card picture is a picture from the start, with a card on it or not. Qt calls an empty
//   label text, and a reader that met it empty keeps calling it so once a card lands there.
// - A heading or row name can be marked as the label of the figures it names, as a buddy
//   would make it, but without a buddy's mnemonic (which would hide an '&' in a player's
//   name). A reader that reads a dialog's loose labels when it opens then leaves out a
//   laid-out table of figures and reads the dialog's description, which says it in order.
#pragma once

#include <QLabel>
#include <QList>

namespace trivo {

// Puts the reader's view of DesignLabel and PictureLabel in place (their constructors call
// it); every call after the first does nothing.
void InstallDialogLabelAccessibility();

// `heading` (a DesignLabel) names each of `figures`, its siblings: it is their label, they
// are labelled by it.
void MarkLabelFor(QLabel& heading, const QList<QWidget*>& figures);

}  // namespace trivo
