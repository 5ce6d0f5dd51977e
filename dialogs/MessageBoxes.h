// SPDX-License-Identifier: GPL-3.0-or-later
// The game's two kinds of message box: a plain message and a Yes/No question.
// Both are modal and centred on the screen; their texts are always shown as plain text,
// since they may carry names the player typed.
#pragma once

#include <QString>

#include "engine/GameHost.h"

class QWidget;

namespace trivo {

inline constexpr char kApplicationTitle[] = "Trivo";

// Caption "Trivo", the text and one "OK" button; returns when the box is closed.
void ShowPlainMessage(QWidget* parent, const QString& text);

// Caption "Information", the information icon, "&Yes" (the default) and "&No" (also Esc).
// The window's close box gives Answer::Closed.
Answer AskInformationQuestion(QWidget* parent, const QString& text);

}  // namespace trivo
