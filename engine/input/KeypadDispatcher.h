// The device keys: back and menu.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Layer;

enum class Key { Back, Menu };

// Sends the back and menu keys to every key-enabled layer on the stage, in
// the order they registered, once per press. Layers register on entering
// the stage and unregister on leaving it.
class KeypadDispatcher {
public:
    void addDelegate(Layer* layer);
    void removeDelegate(Layer* layer);
    std::size_t delegateCount() const { return m_layers.size(); }
    void dispatchKey(Key key);

private:
    std::vector<Layer*> m_layers;
};

} // namespace engine
