// A node that shows a texture.
#pragma once

#include "engine/scene/Node.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// A sprite: content size = the picture's size, anchor (0.5, 0.5). It retains
// the texture it shows. Taking a new texture keeps position, anchor and
// z-order and shows the whole new picture (the content size follows it).
class Sprite : public Node {
public:
    static Sprite* create();
    // From a picture file through the texture cache (a missing file shows
    // the placeholder; never null for a non-empty name).
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture);
    const char* kindName() const override { return "Sprite"; }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // The file name of the texture shown now ("" if none or made in memory).
    std::string pictureFile() const;

    void draw(const DrawContext& self) override;

private:
    Ref<Texture> m_texture;
};

} // namespace engine
