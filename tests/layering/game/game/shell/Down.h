// The top includes every folder below it: accepted.
#include "app/QKKeyPadScence.h"
#include "bridge/ZVAD.h"
#include "engine/Director.h"
#include "scenes/start/StartScene.h"
#include "shell/AppDelegate.h"
