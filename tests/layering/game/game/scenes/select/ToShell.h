// A scene reaching up into the start-up entry: refused.
#include "shell/StartupEntry.h"
