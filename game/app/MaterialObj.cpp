// The play record's single instance.
#include "app/MaterialObj.h"

#include "engine/core/Context.h"

MaterialObj* MaterialObj::getInstance()
{
    return &engine::Context::current().state<MaterialObj>();
}

void MaterialObj::reset()
{
    anim = "";
    gameType = 0;
    eachType = 0;
    // Starts at -1, not 0 like the numbers above, so that no choice yet stays distinct from item
    // index 0.
    enterIndex = -1;
    headwear = "";
    head = "";
    eye = "";
    accessories = "";
    coat = "";
    background = "";
    entertainment = "";
}
