#include "platform/Sound.h"
#include "dialogs/Box.h"
#include <QtWidgets/QWidget>
