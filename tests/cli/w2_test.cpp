#include "tests/cli/run.h"
#include "tests/core/support.h"
