// A game header that reaches up into the runner: refused.
#include "desktop/Options.h"
