/*
 * Ends a run, closing the label fonts only after the scenes.
 */
#include "engine/core/Engine.h"

#include "engine/core/Context.h"
#include "engine/scene/Label.h"

namespace engine {

void Engine::shutdown()
{
    Context::current().endRun();
    Label::closeFonts();
}

} // namespace engine
