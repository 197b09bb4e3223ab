// Screen fit, screenshots and sharing, and small helpers shared by the scenes.
#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/input/Touch.h"

#include <string>

class QKUtilities {
public:
    // Window size over design size: the larger (cover) and the smaller (fit).
    static float calculateFillScaleTimes(engine::Size designSize);
    static float calculateFitScaleTimes(engine::Size designSize);

    // Anchor (0, 0), fit scale, and the layer's corner at the window's
    // corner; the layer keeps that place when the window changes size.
    static void scaleLayerToLeftTop(engine::Layer* layer, engine::Size designSize);
    static void scaleLayerToRightTop(engine::Layer* layer, engine::Size designSize);
    static void scaleLayerToLeftbottom(engine::Layer* layer, engine::Size designSize);
    static void scaleLayerToRightbottom(engine::Layer* layer, engine::Size designSize);
    static void scaleLayerToMiddleBottom(engine::Layer* layer, engine::Size designSize);
    // Centres `node` (anchored at its centre) on the window at fill scale,
    // so that it covers the window, now and whenever the window changes size.
    static void coverWindow(engine::Node* node, engine::Size designSize);

    // Draws `nodes` (may be null; not retained) in order into a window-sized
    // picture and writes it as RGB PNG to writable directory + name,
    // atomically: a failed write keeps the earlier file (the engine logs one
    // line naming it). A texture cached under that path is dropped, or, when
    // a node still shows it, given the new pixels.
    static void saveScreenToFile(const std::string& name, engine::Array<engine::Node>* nodes);
    // Hands writable directory + "PICTURE" + ".png" to the album service,
    // when saveScreenToFile wrote that very file last; after a failed
    // write it hands nothing (one log line), so no older picture is filed,
    // and posts kPictureNotSavedNotification, each time, for the runner to
    // tell the player.
    static void save(engine::Object* sender);
    // The engine notification (no object) of a save whose picture could not be written.
    static constexpr const char* kPictureNotSavedNotification = "QKPictureNotSaved";
    // Frees unused textures, then hands "screen.png" to the e-mail service.
    static void mail(engine::Object* sender);
    // Ends on the native side (no host call).
    static void facebook(engine::Object* sender);

    // Decimal text ("%d").
    static std::string convertIntToString(int value);
    // Always true.
    static bool isGlVersionCorrect();
    // One touch of the set, in the node's own coordinates ((0, 0) for none).
    static engine::Vec2 getLocationByTouchesInNode(const engine::TouchSet& touches, engine::Node* node);

private:
    // Fits `layer` at fit scale with the design area's free room shared
    // (alongX, alongY) before it, and keeps it so for later window sizes.
    static void fitToWindow(engine::Layer* layer, engine::Size designSize, float alongX, float alongY);
};
