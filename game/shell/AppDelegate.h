// The application delegate: launch, background, foreground.
#pragma once

#include "engine/core/Application.h"

// Created once, on the first call of the start-up entry; never deleted.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
