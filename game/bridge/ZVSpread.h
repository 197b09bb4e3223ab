// The host's promotion service.
#pragma once

class ZVSpread {
public:
    static void loadChartBoost();
    static void showMoreApp();
};
