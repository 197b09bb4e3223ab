// The bridge reaching up into the play record: refused.
#include "app/MaterialObj.h"
