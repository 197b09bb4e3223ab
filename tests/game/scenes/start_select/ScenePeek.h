// Looks into running scenes for the start and selection tests, and records
// what the scenes ask of the director and the host.
#pragma once

#include "bridge/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

#include <string>
#include <vector>

namespace peek {

// The first node tagged `tag` in `root`'s subtree (root included), depth first.
inline engine::Node* findByTag(engine::Node* root, int tag)
{
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (const auto& child : root->getChildren())
        if (engine::Node* hit = findByTag(child.get(), tag)) return hit;
    return nullptr;
}

// The first sprite in `root`'s subtree showing `file`.
inline engine::Sprite* findSprite(engine::Node* root, const std::string& file)
{
    if (!root) return nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(root); sprite && sprite->pictureFile() == file) return sprite;
    for (const auto& child : root->getChildren())
        if (engine::Sprite* hit = findSprite(child.get(), file)) return hit;
    return nullptr;
}

// The child of `scene` whose subtree holds `node`.
inline engine::Node* topLayerOf(engine::Node* node)
{
    while (node && node->getParent() && !dynamic_cast<engine::Scene*>(node->getParent())) node = node->getParent();
    return node;
}

// Position of `node` among its parent's children in drawing order; -1 if none.
inline int drawIndex(engine::Node* node)
{
    if (!node || !node->getParent()) return -1;
    const auto& siblings = node->getParent()->getChildren();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == node) return static_cast<int>(i);
    return -1;
}

// The first child of `scene` of type T.
template <class T>
T* mainLayerOf(engine::Scene* scene)
{
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* hit = dynamic_cast<T*>(child.get())) return hit;
    return nullptr;
}

// What the scenes asked of the director (scene changes, with the game time
// of the request) and of the host (method names), while it lives.
class Recorder {
public:
    Recorder()
    {
        engine::Director::instance()->setSceneObserver([this](engine::Scene* requested) {
            scenes.emplace_back(requested);
            times.push_back(engine::Director::instance()->getTotalTime());
        });
        HostBridge::setCallObserver(
            [this](const std::string&, const std::string& method) { hostCalls.push_back(method); });
    }
    ~Recorder()
    {
        engine::Director::instance()->setSceneObserver({});
        HostBridge::setCallObserver({});
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    int hostCallCount(const std::string& method) const
    {
        int count = 0;
        for (const auto& call : hostCalls) count += call == method;
        return count;
    }
    // The last requested scene change as a slide-in from the right, or null.
    engine::TransitionSlideInR* lastSlide() const
    {
        return scenes.empty() ? nullptr : dynamic_cast<engine::TransitionSlideInR*>(scenes.back().get());
    }

    std::vector<engine::Ref<engine::Scene>> scenes;
    std::vector<double> times;
    std::vector<std::string> hostCalls;
};

} // namespace peek
