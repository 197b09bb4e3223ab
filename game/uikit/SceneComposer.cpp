/*
 * Holds the steps a factory goes through: an empty scene, then new layers, then adding them to the
 * scene, and last the slide that shows it.
 */
#include "uikit/SceneComposer.h"

#include "engine/scene/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"

namespace SceneComposer {

engine::Scene* newScene()
{
    engine::Scene* scene = engine::Scene::create();
    // Textures that a still running scene's nodes hold survive this; only unheld ones go.
    engine::TextureCache::shared()->removeUnusedTextures();
    return scene;
}

void addLayers(engine::Scene* scene, std::initializer_list<engine::Node*> layers)
{
    for (engine::Node* layer : layers) scene->addChild(layer, 0);
}

void createLayers(std::initializer_list<engine::Ref<engine::Layer>*> layers)
{
    for (engine::Ref<engine::Layer>* layer : layers) layer->reset(engine::Layer::create());
}

void slideTo(engine::Scene* next)
{
    if (next) engine::Director::instance()->replaceScene(engine::TransitionSlideInR::create(0.5f, next));
}

} // namespace SceneComposer
