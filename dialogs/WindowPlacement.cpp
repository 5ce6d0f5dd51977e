// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace trivo {

namespace {

// The start of a span of `length` centred on [low, low + room), pushed back inside it; where
// it does not fit, it starts at `low`.
int PlaceSpan(int centredStart, int length, int low, int room) {
    return std::max(low, std::min(centredStart, low + room - length));
}

}  // namespace

QRect PlaceCentred(const QRect& frame, const QRect& available) {
    QRect placed = frame;
    placed.moveCenter(available.center());
    placed.moveTopLeft(
        {PlaceSpan(placed.left(), frame.width(), available.left(), available.width()),
         PlaceSpan(placed.top(), frame.height(), available.top(), available.height())});
    return placed;
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // Before the window manager decorates the window, the frame equals the client area.
    window->move(PlaceCentred(window->frameGeometry(), screen->availableGeometry()).topLeft());
}

}  // namespace trivo
