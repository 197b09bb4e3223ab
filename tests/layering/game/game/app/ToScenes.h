// The scene base reaching up into a scene: refused.
#include "scenes/start/StartScene.h"
