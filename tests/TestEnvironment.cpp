// Linked into every test binary: the environment the tests run in, set
// before main() so it holds whether CTest, a debugger or a person starts
// the binary. Values already set by the caller win.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment()
    {
        // Headless: no display, no sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Throw-away files: atomic, but not waited for on the disk.
        setenv("DRESSUP_SYNC_WRITES", "0", 0);
        // The 1x pictures: the denser sets take several times as long to decode.
        setenv("DRESSUP_PICTURE_DENSITY", "1", 0);
        // The artwork the build generated.
        setenv("DRESSUP_ASSET_DIR", DRESSUP_TEST_ASSET_DIR, 0);
    }
} const environment;

} // namespace
