// A frame animation: pictures shown one after the other.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

class Animation : public Object {
public:
    static Animation* create();
    bool init() { return true; }

    // Appends a frame from a picture file (loaded through the texture cache).
    void addSpriteFrameWithFileName(const std::string& file);
    void setDelayPerUnit(float seconds) { m_delay = seconds; }
    float getDelayPerUnit() const { return m_delay; }
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }
    const std::vector<Ref<Texture>>& frames() const { return m_frames; }

private:
    std::vector<Ref<Texture>> m_frames;
    float m_delay = 0;
    bool m_restore = false;
};

} // namespace engine
