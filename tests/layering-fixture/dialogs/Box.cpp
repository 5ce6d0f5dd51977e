// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TForm1.h"
