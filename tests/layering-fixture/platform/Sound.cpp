// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Sound.h"

#include <QtWidgets/QWidget>

#include "dialogs/Box.h"
