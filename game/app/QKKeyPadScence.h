// The base layer of every scene's main layer.
#pragma once

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

// Enables the device keys, frees unused textures when a scene is set up, and
// turns the back key into the host's exit question. The menu key does nothing.
//
// The name misleads and is kept as given: this is a layer (a scene's main
// layer), not a scene, and "Scence" is a misspelling kept for its callers.
class QKKeyPadScence : public engine::Layer {
public:
    ~QKKeyPadScence() override = default;
    // Every scene's own set-up calls this first and gives up if it fails.
    bool init() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    const char* kindName() const override { return "Layer"; }
    // Once the scene is on screen (its transition over), the pictures of the
    // scenes it leads to are decoded ahead (picturesAhead), so the change to
    // one of them does not decode them in its frame.
    void onEnterTransitionDidFinish() override;
    // The picture files the factories of the scenes this one leads to load
    // (names as sprites take them); none by default.
    virtual std::vector<std::string> picturesAhead() const { return {}; }

protected:
    // Names picturesAhead() to the texture cache again (what it names has changed).
    void decodePicturesAhead() const;
};
