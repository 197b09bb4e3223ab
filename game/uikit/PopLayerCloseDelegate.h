// Lets content inside a pop layer ask it to close.
#pragma once

namespace engine { class Node; }

class PopLayerCloseDelegate {
public:
    virtual void closeView(engine::Node* node) = 0;

protected:
    ~PopLayerCloseDelegate() = default;
};
