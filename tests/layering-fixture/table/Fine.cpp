#include "dialogs/Box.h"
#include "engine/Fine.h"
