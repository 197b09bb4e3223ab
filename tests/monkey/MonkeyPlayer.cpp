/*
 * Turns seeded random numbers into input on the harness's running game. event() draws one number,
 * picks a kind of input by it and mostly hands over to a helper, which draws its own positions and
 * lengths from the same generator. The order of the draws is therefore part of what a seed
 * replays: one draw more or less changes the rest of the play. Frames run inside the call, so the
 * game has already reacted when the name comes back.
 */
#include "MonkeyPlayer.h"

#include "ScriptedPlay.h"

#include "engine/core/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/render/View.h"
#include "shell/StartupEntry.h"

#include <vector>

using engine::Director;
using engine::MenuItem;
using engine::Vec2;

const char* MonkeyPlayer::event()
{
    // The bounds below add up to 100: a roll of 65 fails the tests for 50 and 60 and drags, so a
    // drag has 7 chances in 100. Waiting gets the rest, 79 to 99.
    const int roll = uniform(0, 99);
    if (roll < 50) return tapButton();
    if (roll < 60) return tapAnywhere();
    if (roll < 67) return drag();
    if (roll < 71) return longPress();
    if (roll < 74) { engine::View::shared()->handleKey(engine::Key::Back); m_harness.step(); return "back"; }
    if (roll < 76) { engine::View::shared()->handleKey(engine::Key::Menu); m_harness.step(); return "menu"; }
    if (roll < 78) return backgroundAndBack();
    if (roll < 79) { game::startup(m_case.width, m_case.height); m_harness.step(); return "surface"; }
    m_harness.step(uniform(1, 45));
    return "wait";
}

Vec2 MonkeyPlayer::anywhere()
{
    // Braces evaluate from left to right, so x is drawn before y with any compiler and a seed
    // gives the same points.
    return {static_cast<float>(uniform(0, m_case.width - 1)), static_cast<float>(uniform(0, m_case.height - 1))};
}

const char* MonkeyPlayer::tapButton()
{
    std::vector<MenuItem*> items;
    if (auto* scene = Director::instance()->getRunningScene()) items = scriptedplay::tappableItems(scene);
    // Also taken when no scene runs; the name returned is then "tap".
    if (items.empty()) return tapAnywhere();
    m_harness.tapNode(items[static_cast<std::size_t>(uniform(0, static_cast<int>(items.size()) - 1))]);
    return "tap-button";
}

const char* MonkeyPlayer::tapAnywhere()
{
    const Vec2 p = anywhere();
    m_harness.tap(p.x, p.y);
    return "tap";
}

const char* MonkeyPlayer::drag()
{
    Vec2 p = anywhere();
    const Vec2 to = anywhere();
    m_harness.touchDown(p.x, p.y);
    const int steps = uniform(2, 10);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps f is 0.25, 0.5, 0.75 and 1, so the last move reaches the target before the
        // finger lifts there.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        m_harness.touchMove(p.x + (to.x - p.x) * f, p.y + (to.y - p.y) * f);
        m_harness.step();
    }
    m_harness.touchUp(to.x, to.y);
    m_harness.step();
    return "drag";
}

const char* MonkeyPlayer::longPress()
{
    const Vec2 p = anywhere();
    m_harness.touchDown(p.x, p.y);
    m_harness.step(uniform(30, 90));
    m_harness.touchUp(p.x, p.y);
    m_harness.step();
    return "long-press";
}

const char* MonkeyPlayer::backgroundAndBack()
{
    engine::Application::shared()->applicationDidEnterBackground();
    // Frames go on running between the two calls, so the game is also stepped while in the
    // background.
    m_harness.step(uniform(1, 30));
    engine::Application::shared()->applicationWillEnterForeground();
    m_harness.step();
    return "background";
}
