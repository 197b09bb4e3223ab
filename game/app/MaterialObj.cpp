// The play record's single instance.
#include "app/MaterialObj.h"

MaterialObj* MaterialObj::m_materialObj = nullptr;

MaterialObj* MaterialObj::getInstance()
{
    if (!m_materialObj) m_materialObj = new MaterialObj();
    return m_materialObj;
}

void MaterialObj::reset()
{
    anim = "";
    gameType = 0;
    eachType = 0;
    enterIndex = -1;
    headwear = "";
    head = "";
    eye = "";
    accessories = "";
    coat = "";
    background = "";
    entertainment = "";
}
