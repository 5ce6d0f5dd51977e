#include "table/TForm1.h"
