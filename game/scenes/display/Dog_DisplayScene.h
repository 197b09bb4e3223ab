// The dog's result scene: save, e-mail, back to the start.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/display/DisplayStage.h"

// The dog on the background named by the play record, with the save,
// e-mail and back buttons (a Facebook button is built but never shown).
// The scene's layers and buttons are kept in a DisplayStage.
class Dog_DisplayScene : public QKKeyPadScence {
public:
    ~Dog_DisplayScene() override = default;
    // `sprite`: the dog's body sprite, still in the decorate scene; it is
    // moved, with all its parts, into the new scene.
    static engine::Scene* scene(engine::Sprite* sprite);
    static Dog_DisplayScene* create();
    bool init() override;

    void replayClickCallBack(engine::Object* sender);
    void screenshotsClickCallBack(engine::Object* sender);
    void emailClickCallBack(engine::Object* sender);
    void facebookClickCallBack(engine::Object* sender);

    // The scene's layers and buttons (read access for tests).
    const DisplayStage& getStage() const { return stage; }

private:
    DisplayStage stage;
};
