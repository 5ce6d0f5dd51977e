#include "platform/Sound.h"

#include <QtWidgets/QWidget>

#include "dialogs/Box.h"
