#include "uikit/QKUtilities.h"

#include "bridge/PictureCount.h"
#include "bridge/ZVSharers.h"
#include "uikit/PictureThumbnail.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <cstdio>

namespace {

engine::Size windowSize()
{
    return engine::Director::instance()->getWinSize();
}

// A texture still showing an older picture of `path` (held by a node, so the
// cache could not drop it) takes the pixels just written, so that nothing
// shows a stale copy of a re-saved file.
void refreshCachedTexture(const std::string& path)
{
    engine::TextureCache* cache = engine::TextureCache::shared();
    cache->removeUnusedTextures();
    cache->reloadTexture(path);
}

// The full path of the picture saveScreenToFile last wrote whole; empty
// after a failed write. A save hands the album only a picture written now,
// never an older file of the same name.
struct LastWrittenPicture {
    std::string path;
};

std::string& lastWrittenPicture()
{
    return engine::Context::current().state<LastWrittenPicture>().path;
}

// The part `along` of `room`; exactly 0 (never -0) for none.
float share(float along, float room)
{
    return along == 0.0f ? 0.0f : along * room;
}

} // namespace

float QKUtilities::calculateFillScaleTimes(engine::Size designSize)
{
    const engine::Size win = windowSize();
    const float sx = win.width / designSize.width;
    const float sy = win.height / designSize.height;
    return sx > sy ? sx : sy;
}

float QKUtilities::calculateFitScaleTimes(engine::Size designSize)
{
    const engine::Size win = windowSize();
    const float sx = win.width / designSize.width;
    const float sy = win.height / designSize.height;
    return sx < sy ? sx : sy;
}

void QKUtilities::scaleLayerToLeftTop(engine::Layer* layer, engine::Size designSize)
{
    fitToWindow(layer, designSize, 0.0f, 1.0f);
}

void QKUtilities::scaleLayerToRightTop(engine::Layer* layer, engine::Size designSize)
{
    fitToWindow(layer, designSize, 1.0f, 1.0f);
}

void QKUtilities::scaleLayerToLeftbottom(engine::Layer* layer, engine::Size designSize)
{
    fitToWindow(layer, designSize, 0.0f, 0.0f);
}

void QKUtilities::scaleLayerToRightbottom(engine::Layer* layer, engine::Size designSize)
{
    fitToWindow(layer, designSize, 1.0f, 0.0f);
}

void QKUtilities::scaleLayerToMiddleBottom(engine::Layer* layer, engine::Size designSize)
{
    fitToWindow(layer, designSize, 0.5f, 0.0f);
}

void QKUtilities::coverWindow(engine::Node* node, engine::Size designSize)
{
    if (!node) return;
    const auto place = [designSize](engine::Node& n, engine::Size window) {
        n.setPosition(window.width / 2, window.height / 2);
        n.setScale(calculateFillScaleTimes(designSize));
    };
    place(*node, windowSize());
    node->setLayoutRule(place);
}

void QKUtilities::fitToWindow(engine::Layer* layer, engine::Size designSize, float alongX, float alongY)
{
    if (!layer) return;
    // The free room beside the fitted design goes before the layer in the
    // share (alongX, alongY): 0 keeps the design at the left or bottom edge,
    // 1 at the right or top edge, 0.5 centred.
    const auto place = [designSize, alongX, alongY](engine::Node& n, engine::Size window) {
        const float s = calculateFitScaleTimes(designSize);
        n.setAnchorPoint(engine::Vec2(0, 0));
        n.setScale(s);
        n.setPosition(share(alongX, window.width - designSize.width * s),
                      share(alongY, window.height - designSize.height * s));
    };
    place(*layer, windowSize());
    layer->setLayoutRule(place);
}

void QKUtilities::saveScreenToFile(const std::string& name, engine::Array<engine::Node>* nodes)
{
    const std::string path = engine::FileUtils::shared()->getWritablePath() + name;
    lastWrittenPicture().clear();
    const engine::Size win = windowSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) {
        engine::log("could not render the picture %s", path.c_str());
        return;
    }
    target->begin();
    if (nodes) {
        for (const auto& node : *nodes) target->visit(node.get());
    }
    target->end();

    const engine::Image image = target->readImage();
    // Written atomically: readers never see half a picture, and a failed
    // write (logged by the engine, naming the file) keeps the earlier one.
    if (!image.saveToFile(path)) return;
    lastWrittenPicture() = path;
    refreshCachedTexture(path);
    // A numbered picture is a gallery entry: its thumbnail is made now,
    // from the pixels at hand (the gallery makes it from the file if this fails).
    if (PictureCount::isPictureName(name)) PictureThumbnail::write(image, path);
}

void QKUtilities::save(engine::Object* sender)
{
    const std::string path =
        engine::FileUtils::shared()->getWritablePath() + convertIntToString(PictureCount::current()) + ".png";
    if (path != lastWrittenPicture()) {
        engine::log("%s was not written: nothing handed to the album", path.c_str());
        engine::NotificationCenter::shared()->postNotification(kPictureNotSavedNotification);
        return;
    }
    ZVSharers::saveToAlbumWithFile(path);
}

void QKUtilities::mail(engine::Object* sender)
{
    engine::TextureCache::shared()->removeUnusedTextures();
    ZVSharers::shareByEmailWithFile(engine::FileUtils::shared()->getWritablePath() + "screen.png");
}

void QKUtilities::facebook(engine::Object* sender)
{
    ZVSharers::shareToFaceBookWithFile(engine::FileUtils::shared()->getWritablePath() + "screen.png");
}

std::string QKUtilities::convertIntToString(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

bool QKUtilities::isGlVersionCorrect()
{
    return true;
}

engine::Vec2 QKUtilities::getLocationByTouchesInNode(const engine::TouchSet& touches, engine::Node* node)
{
    if (touches.empty() || !touches.front() || !node) return engine::Vec2();
    const engine::Vec2 gl = engine::Director::instance()->viewToScene(touches.front()->getLocationInView());
    return node->convertToNodeSpace(gl);
}
