// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Fine.h"

#include "dialogs/Box.h"
