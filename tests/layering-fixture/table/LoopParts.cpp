// SPDX-License-Identifier: GPL-3.0-or-later
// Belongs to Loop.h by its name, and closes a circle through Ring.h.
#include "table/Ring.h"
