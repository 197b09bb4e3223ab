// The cat's result scene: save, e-mail, back to the start.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/display/DisplayStage.h"

// The cat on the background named by the play record, with the save,
// e-mail and back buttons (a Facebook button is built but never shown). The
// cat's mouth animates at random intervals. The scene's layers and buttons
// are kept in a DisplayStage.
class Cat_DisplayScene : public QKKeyPadScence {
public:
    ~Cat_DisplayScene() override = default;
    // `sprite`: the cat's body sprite, still in the cat background scene; it
    // is moved, with all its parts, into the new scene.
    static engine::Scene* scene(engine::Sprite* sprite);
    static Cat_DisplayScene* create();
    bool init() override;

    void replayClickCallBack(engine::Object* sender);
    void screenshotsClickCallBack(engine::Object* sender);
    void emailClickCallBack(engine::Object* sender);
    void facebookClickCallBack(engine::Object* sender);
    // Plays the mouth's frames, rests 0 to 4 s, then updateStatus().
    void showMouthAnimation();
    void updateStatus();

    // The scene's layers and buttons (read access for tests).
    const DisplayStage& getStage() const { return stage; }

private:
    DisplayStage stage;
    // The latest run's animation and action; owned by the running action.
    engine::Animation* mouthAnimation = nullptr;
    engine::Animate* mouthAnimate = nullptr;
};
