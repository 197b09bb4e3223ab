// A scene includes another scene (the ring of factories) and every folder below: accepted.
#include "app/MaterialObj.h"
#include "bridge/PictureCount.h"
#include "design/Design.h"
#include "dressup/DressUpScene.h"
#include "scenes/start/StartScene.h"
#include "uikit/QKBgLayer.h"
