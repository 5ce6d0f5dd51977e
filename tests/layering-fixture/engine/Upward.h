#pragma once
#include <QString>
#include <vector>

#include "engine/Fine.h"
#include "platform/Sound.h"
