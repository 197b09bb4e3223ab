// The application delegate: launch, background, foreground.
#include "shell/AppDelegate.h"

#include "bridge/ZVAD.h"
#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/render/View.h"
#include "scenes/start/StartScene.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    ZVAD::loadAD();

    // View, projection and frame interval are set before any scene runs, so the first scene starts
    // on a director that is already configured.
    engine::Director* director = engine::Director::instance();
    director->setView(engine::View::shared());
    director->setProjection(engine::Director::Projection::TwoD);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // Without a first scene the director is left with nothing to run; the music below still starts
    // and launch still returns true.
    if (engine::Scene* first = StartScene::scene()) director->runWithScene(first);

    engine::AudioPlayer* audio = engine::AudioPlayer::shared();
    audio->preloadBackgroundMusic("game.mp3");
    audio->playBackgroundMusic("game.mp3", true);
    // Both button sounds are loaded but not played here, so their first use need not wait for the
    // file.
    audio->preloadEffect("main_button.wav");
    audio->preloadEffect("sub_button.wav");
    return true;
}

// Background and foreground only pause and resume the director: the music
// keeps its state.
void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::instance()->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::instance()->resume();
}
