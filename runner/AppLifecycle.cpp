#include "runner/AppLifecycle.h"

#include "engine/Application.h"
#include "engine/Audio.h"
#include "runner/Trace.h"

namespace runner {

bool AppLifecycle::enterBackground()
{
    if (m_background)
        return false;
    m_background = true;
    if (engine::Application* application = engine::Application::shared())
        application->applicationDidEnterBackground();
    m_trace.setAudioMuted(true);
    engine::AudioPlayer::shared()->pauseBackgroundMusic();
    m_trace.setAudioMuted(false);
    return true;
}

bool AppLifecycle::enterForeground()
{
    if (!m_background)
        return false;
    m_background = false;
    if (engine::Application* application = engine::Application::shared())
        application->applicationWillEnterForeground();
    m_trace.setAudioMuted(true);
    engine::AudioPlayer::shared()->resumeBackgroundMusic();
    m_trace.setAudioMuted(false);
    return true;
}

} // namespace runner
