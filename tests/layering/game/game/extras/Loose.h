// A folder that has no place in the order: refused.
#include "engine/Node.h"
