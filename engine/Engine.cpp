/*
 * Ends the current context's run first, then closes the label fonts.
 */
#include "engine/Engine.h"

#include "engine/Context.h"
#include "engine/Label.h"

namespace engine {

void Engine::shutdown()
{
    Context::current().endRun();
    Label::closeFonts();
}

} // namespace engine
