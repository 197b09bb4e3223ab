// Scene transitions.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to `in` over a
// duration, then hands over to `in`. While it runs the director blocks input.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float seconds, Scene* in);
    const char* kindName() const override { return "Transition"; }
    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    // Fraction done, 0..1.
    float progress() const;
    // "slideInR", "fade" (for traces).
    virtual const char* transitionName() const = 0;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Advances the transition (director only); hands over when done.
    virtual void advance(float dt);
    bool isFinished() const { return m_finished; }
    // Once per transition, before its first frame is drawn: has the device
    // make ahead the copies the new scene will draw from where it arrives,
    // so the frames that bring it on draw without making them.
    void prepareArrival(const DrawContext& parent);

protected:
    Ref<Scene> m_in;
    Ref<Scene> m_out;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_finished = false;
    bool m_arrivalPrepared = false;
};

// The new scene moves in from the right edge; the old one stays.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float seconds, Scene* in);
    const char* transitionName() const override { return "slideInR"; }
    // Puts the new scene at the right edge before the first frame.
    void onEnter() override;
    // Leaves the new scene in place, even when the slide was cut short.
    void onExit() override;
    void advance(float dt) override;
    void visit(const DrawContext& parent) override;
};

// The old scene fades out to a colour in the first half; the new one comes
// out of it in the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* in, Color3B color = {0, 0, 0});
    const char* transitionName() const override { return "fade"; }
    void visit(const DrawContext& parent) override;
    Color3B getColor() const { return m_color; }
    // How much of the colour covers the window now: 0..1, full at half time.
    float overlayOpacity() const;
    // The scene drawn under the colour now: the old one, then the new one.
    Scene* shownScene() const;

private:
    Color3B m_color{0, 0, 0};
};

} // namespace engine
