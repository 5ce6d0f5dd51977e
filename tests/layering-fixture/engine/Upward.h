#pragma once
#include <vector>
#include "engine/Fine.h"
#include "platform/Sound.h"
#include <QString>
