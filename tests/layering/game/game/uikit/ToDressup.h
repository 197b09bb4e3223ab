// The UI kit reaching up into the dress-up framework: refused.
#include "dressup/PopupSprite.h"
