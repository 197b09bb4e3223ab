/*
 * Turns trips to the background and back into one guarded switch: both entry points go through
 * moveTo, which acts only when the stored state changes.
 */
#include "runner/AppLifecycle.h"

#include "engine/core/Application.h"
#include "engine/services/Audio.h"
#include "runner/Trace.h"

namespace runner {

bool AppLifecycle::enterBackground()
{
    return moveTo(true);
}

bool AppLifecycle::enterForeground()
{
    return moveTo(false);
}

bool AppLifecycle::moveTo(bool background)
{
    if (m_background == background)
        return false;
    // Stored before the hook runs, so a hook that asks for the same move again gets false.
    m_background = background;
    m_trace.lifecycle(background ? "background" : "foreground");
    if (engine::Application* application = engine::Application::shared()) {
        if (background)
            application->applicationDidEnterBackground();
        else
            application->applicationWillEnterForeground();
    }
    // The mute spans just the mixer call, after the hook has returned.
    m_trace.setAudioMuted(true);
    engine::AudioPlayer& audio = *engine::AudioPlayer::shared();
    if (background)
        audio.pauseBackgroundMusic();
    else
        audio.resumeBackgroundMusic();
    m_trace.setAudioMuted(false);
    return true;
}

} // namespace runner
