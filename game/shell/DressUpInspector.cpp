/*
 * Reports the dress-up game's state to a runner as named values, read afresh from the MaterialObj
 * singleton and the engine's settings on each call. Nothing is kept between calls, so a result is
 * a snapshot.
 */
#include "shell/DressUpInspector.h"

#include "app/MaterialObj.h"
#include "app/QKKeyPadScence.h"
#include "design/Design.h"
#include "engine/services/Settings.h"

namespace game {

std::vector<GameInspector::Field> DressUpInspector::record() const
{
    const MaterialObj& record = *MaterialObj::getInstance();
    return {
        {"eachType", record.getEachType()},
        {"enterIndex", record.peekEnterIndex()},
        {"gameType", record.getGameType()},
        {"anim", record.getAnim()},
        {"head", record.getHead()},
        {"headwear", record.getHeadwear()},
        {"eye", record.getEye()},
        {"accessories", record.getAccessories()},
        {"coat", record.getCoat()},
        {"background", record.getBackground()},
        {"entertainment", record.getEntertainment()},
        {"isChange", record.getIsChange()},
    };
}

std::vector<GameInspector::Field> DressUpInspector::settings() const
{
    engine::Settings& store = *engine::Settings::shared();
    Value picture;
    // A key that was never stored leaves the value at std::monostate, which a reader can tell from
    // a stored 0.
    if (store.hasKey(kPictureKey))
        picture = store.getIntegerForKey(kPictureKey);
    return {{kPictureKey, picture}};
}

bool DressUpInspector::isMainLayer(const engine::Node& node) const
{
    // The cast also succeeds for classes derived from QKKeyPadScence.
    return dynamic_cast<const QKKeyPadScence*>(&node) != nullptr;
}

} // namespace game
