// The bottom includes only the engine: accepted.
#include "design/GameTypes.h"
#include "engine/Node.h"
