#include "engine/Fine.h"

#include "dialogs/Box.h"
