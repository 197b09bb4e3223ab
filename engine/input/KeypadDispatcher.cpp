/*
 * Keeps a plain list of layer pointers without duplicates and, for each key press, calls the
 * matching handler on the listed layers in turn.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/scene/Layer.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(Layer* layer)
{
    // Null and already listed layers are ignored, so one removal is always enough.
    if (layer && std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
        m_layers.push_back(layer);
}

void KeypadDispatcher::removeDelegate(Layer* layer)
{
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
}

void KeypadDispatcher::dispatchKey(Key key)
{
    // Layers stay alive through the calls; one removed by an earlier call is skipped.
    std::vector<Ref<Layer>> layers(m_layers.begin(), m_layers.end());
    // A layer added by one of these calls is not in the copy and first hears the next key.
    for (auto& layer : layers) {
        if (std::find(m_layers.begin(), m_layers.end(), layer.get()) == m_layers.end()) continue;
        if (key == Key::Back)
            layer->keyBackClicked();
        else
            layer->keyMenuClicked();
    }
}

} // namespace engine
