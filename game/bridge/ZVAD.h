// The host's advertisement banner.
#pragma once

class ZVAD {
public:
    static void loadAD();
    static void showAD(bool show);
    static void removeAD();
    // Both position calls are empty: the host is never asked.
    static void setADPostionUp() {}
    static void setADPostionDown() {}
};
