// An engine header that reaches up into the game: the layering check must refuse it.
#include "app/MaterialObj.h"
