/*
 * Turns the running game into one JSON text. dump() writes the window size, the transition flag,
 * the inspector's record and settings, and then lets writeNode() descend from the running scene
 * through its children. One JsonWriter is passed along the whole way, so the order of calls is the
 * order of the output and each begin needs its matching end. windowRect() also serves callers
 * outside the dump that need a node's place on the window.
 */
#include "runner/SceneDump.h"

#include "runner/JsonWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <variant>

namespace runner {

// Demangling allocates with malloc, hence the free() in the owner. When it fails, the mangled name
// is returned, so the result still tells classes apart.
std::string SceneDump::className(const engine::Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// The engine's y counts up from the bottom, so the box's upper edge, maxY, gives the top. In a
// window 320 high, an unscaled 100 x 50 node with its lower left corner at (10, 20) has maxY 70
// and comes out as left 10, top 250.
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
    // A node without a tag gets null, so a reader need not know the engine's number for it.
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

    // Label is tried before Sprite, so a node that is both would give its text and not a picture.
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
        json.key("text").value(label->getString());
        if (label->missesGlyphs())
            json.key("missingGlyphs").value(true);
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
        json.key("picture").value(sprite->pictureFile());
    if (auto* image = dynamic_cast<const engine::MenuItemImage*>(&node))
        json.key("picture").value(image->pictureFile());
    // Tested apart from the picture above, since an image item is to show its picture as well as
    // its selected and enabled state.
    if (auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        json.key("selected").value(item->isSelected());
        json.key("enabled").value(item->isEnabled());
    }

    json.key("children").beginArray();
    // Children are written in the order the node keeps them, each as a full object of its own,
    // until nodes without children end the descent with an empty array.
    for (const auto& child : node.getChildren())
        writeNode(json, *child, windowHeight);
    json.endArray();
    json.endObject();
}

void SceneDump::writeFields(JsonWriter& json, const char* name, const std::vector<game::GameInspector::Field>& fields)
{
    json.key(name).beginObject();
    for (const game::GameInspector::Field& field : fields) {
        json.key(field.name);
        // The visitor is compiled for each type the field can hold; the empty alternative,
        // monostate, has no value to write and becomes null, so the key still appears.
        std::visit(
            [&json](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    json.null();
                else
                    json.value(value);
            },
            field.value);
    }
    json.endObject();
}

std::string SceneDump::dump(const game::GameInspector& game)
{
    engine::Director& director = *engine::Director::instance();
    engine::Size window = director.getWinSize();
    JsonWriter json;
    json.beginObject();
    json.key("windowSize").beginArray().value(static_cast<int>(window.width)).value(static_cast<int>(window.height));
    json.endArray();
    json.key("inTransition").value(director.isInTransition());
    writeFields(json, "record", game.record());
    writeFields(json, "settings", game.settings());
    json.key("scene");
    // Without a running scene the key stays, with null, and the rest of the dump is still
    // complete.
    if (engine::Scene* scene = director.getRunningScene())
        writeNode(json, *scene, window.height);
    else
        json.null();
    json.endObject();
    return json.str();
}

} // namespace runner
