// Off-screen drawing of nodes.
#pragma once

#include "engine/render/Image.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {

class Node;

// An off-screen target of a given size, fully transparent when made.
// begin() redirects drawing into it without clearing; visit(node) draws a
// node and its subtree with the node's own node-to-parent transform; end()
// restores drawing to the window. Needs the director's render device.
class RenderTexture : public Object {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    int width() const;
    int height() const;
    void begin();
    void visit(Node* node);
    void end();
    // The target's pixels, rows top first.
    Image readImage() const;
    // readImage().saveToFile(path): RGB PNG, written atomically.
    bool saveToFile(const std::string& path) const;

    struct Impl;

private:
    RenderTexture();
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
