// The desktop runner `dressup`: the game in a window, or headless under a
// script for QA and the end-to-end tests. Exit codes: 0 done, 1 a command or
// the start failed, 2 a bad option or script line (nothing was written).
#include "desktop/GameWindow.h"
#include "desktop/HeadlessLoop.h"
#include "desktop/Options.h"
#include "runner/ScriptParser.h"
#include "desktop/Session.h"
#include "desktop/WindowLoop.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int runHeadless(desktop::Session& session, const desktop::Options& options,
                const std::vector<runner::ScriptCommand>& commands)
{
    desktop::HeadlessLoop loop(session);
    std::string error;
    if (!loop.open(error)) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        return 1;
    }
    int code = options.script && *options.script == "-" ? loop.runInteractive(stdin, stdout)
                                                         : loop.run(commands, options.script.value_or(""));
    loop.close();
    return code;
}

int runWindow(desktop::Session& session)
{
    desktop::WindowLoop loop(session);
    std::string error;
    if (!loop.open(error)) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        return 1;
    }
    int code = loop.run();
    loop.close();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // Java writes to the same stdout unbuffered; line-buffer C's so lines stay in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    desktop::Options options;
    switch (options.parse(argc, argv)) {
    case desktop::Options::Outcome::Help:
        std::fputs(desktop::Options::usage().c_str(), stdout);
        return 0;
    case desktop::Options::Outcome::Error:
        std::fprintf(stderr, "dressup: %s\n", options.error().c_str());
        return 2;
    case desktop::Options::Outcome::Run:
        break;
    }

    // The whole script is checked before anything runs or is written.
    std::vector<runner::ScriptCommand> commands;
    if (options.script && *options.script != "-") {
        std::vector<std::string> errors;
        if (!runner::ScriptParser::parseFile(*options.script, commands, errors)) {
            for (const std::string& error : errors)
                std::fprintf(stderr, "dressup: %s\n", error.c_str());
            return 2;
        }
    }

    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "dressup: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // Before anything starts or is written: a window needs a display.
    if (std::string error; !options.headless && !desktop::GameWindow::checkDisplay(error)) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    // The font library lives for the whole run in both modes (the window's
    // notices use it too), so a headless run ends the way a window run does.
    const bool fontsStarted = TTF_Init() == 0;
    int code = 1;
    {
        desktop::Session session(options);
        std::string error;
        if (!session.open(options.headless, error))
            std::fprintf(stderr, "dressup: %s\n", error.c_str());
        else
            code = options.headless ? runHeadless(session, options, commands) : runWindow(session);
    }
    if (fontsStarted)
        TTF_Quit();
    SDL_Quit();
    return code;
}
