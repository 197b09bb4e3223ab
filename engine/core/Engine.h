// The engine's end of a run.
#pragma once

namespace engine {

// What a runner calls once, at the end of a run, while the render device
// and SDL are still there: the engine lets go of everything it opened, in
// one order, before the libraries it used are quit. Nothing is left for the
// process's static destructors, whose order across libraries is not defined.
class Engine {
public:
    // In this order: the current context ends its run (Context::endRun:
    // the director ends its scenes, whose nodes let go of textures, fonts
    // and sounds; the game's state goes; the texture cache frees every
    // texture while the render device can still take back its copies; the
    // audio player frees its sounds and closes the mixer), then the labels'
    // fonts are closed and their font library start is taken back. Safe to
    // call more than once; the engine may be used again afterwards (it
    // reopens what it needs).
    static void shutdown();
};

} // namespace engine
