#include "tests/core/support.h"
