// Includes that point down: accepted.
#include "engine/Node.h"
#include "app/MaterialObj.h"
