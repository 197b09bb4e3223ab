// The scene base includes the bridge below it: accepted.
#include "bridge/ZVSharers.h"
#include "design/Design.h"
