// The application's life-cycle hooks.
#pragma once

namespace engine {

// The game's application delegate derives from this. Exactly one may exist;
// it registers itself on construction.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls applicationDidFinishLaunching; returns 0 when it answers true.
    int run();
};

} // namespace engine
