#include "runner/SceneDump.h"

#include "runner/JsonWriter.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "game/app/MaterialObj.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace runner {

std::string SceneDump::className(const engine::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

WindowRect SceneDump::windowRect(const engine::Node& node, float windowHeight)
{
    engine::Size size = node.getContentSize();
    engine::Rect box = node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    return {box.minX(), windowHeight - box.maxY(), box.size.width, box.size.height};
}

void SceneDump::writeNode(JsonWriter& json, const engine::Node& node, float windowHeight)
{
    json.beginObject();
    json.key("type").value(node.kindName());
    json.key("class").value(className(node));
    json.key("tag");
    if (node.getTag() == engine::Node::kNoTag)
        json.null();
    else
        json.value(node.getTag());
    json.key("z").value(node.getZOrder());
    json.key("position").pair(node.getPosition().x, node.getPosition().y);
    json.key("anchor").pair(node.getAnchorPoint().x, node.getAnchorPoint().y);
    json.key("size").pair(node.getContentSize().width, node.getContentSize().height);
    json.key("scale").pair(node.getScaleX(), node.getScaleY());
    json.key("rotation").value(node.getRotation());
    json.key("visible").value(node.isVisible());
    json.key("opacity").value(static_cast<int>(node.getOpacity()));
    WindowRect rect = windowRect(node, windowHeight);
    json.key("rect").beginArray().value(rect.left).value(rect.top).value(rect.width).value(rect.height).endArray();

    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        json.key("text").value(label->getString());
    else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
        json.key("picture").value(sprite->pictureFile());
    if (auto* image = dynamic_cast<const engine::MenuItemImage*>(&node))
        json.key("picture").value(image->pictureFile());
    if (auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        json.key("selected").value(item->isSelected());
        json.key("enabled").value(item->isEnabled());
    }

    json.key("children").beginArray();
    for (const auto& child : node.getChildren())
        writeNode(json, *child, windowHeight);
    json.endArray();
    json.endObject();
}

void SceneDump::writeRecord(JsonWriter& json)
{
    const MaterialObj& record = *MaterialObj::getInstance();
    json.key("record").beginObject();
    json.key("eachType").value(record.getEachType());
    json.key("enterIndex").value(record.peekEnterIndex());
    json.key("gameType").value(record.getGameType());
    json.key("anim").value(record.getAnim());
    json.key("head").value(record.getHead());
    json.key("headwear").value(record.getHeadwear());
    json.key("eye").value(record.getEye());
    json.key("accessories").value(record.getAccessories());
    json.key("coat").value(record.getCoat());
    json.key("background").value(record.getBackground());
    json.key("entertainment").value(record.getEntertainment());
    json.key("isChange").value(record.getIsChange());
    json.endObject();
}

void SceneDump::writeSettings(JsonWriter& json)
{
    engine::Settings& settings = *engine::Settings::shared();
    json.key("settings").beginObject();
    json.key("PICTURE");
    if (settings.hasKey("PICTURE"))
        json.value(settings.getIntegerForKey("PICTURE"));
    else
        json.null();
    json.endObject();
}

std::string SceneDump::dump()
{
    engine::Director& director = *engine::Director::instance();
    engine::Size window = director.getWinSize();
    JsonWriter json;
    json.beginObject();
    json.key("windowSize").beginArray().value(static_cast<int>(window.width)).value(static_cast<int>(window.height));
    json.endArray();
    json.key("inTransition").value(director.isInTransition());
    writeRecord(json);
    writeSettings(json);
    json.key("scene");
    if (engine::Scene* scene = director.getRunningScene())
        writeNode(json, *scene, window.height);
    else
        json.null();
    json.endObject();
    return json.str();
}

} // namespace runner
