// The play record: what the player chose in the current play.
#pragma once

#include "design/GameTypes.h"

#include <string>

namespace engine {
class Context;
}

// The one record of the current play, created on first use and kept with
// the engine's run (engine::Context): a game's run keeps it to its end, and
// each test's run starts with a fresh one. Scenes write what the player
// chose and later scenes read it. Engine thread only.
class MaterialObj {
public:
    static MaterialObj* getInstance();

    int getEachType() const { return eachType; }
    void setEachType(int value) { eachType = value; }
    void setEnterIndex(int value) { enterIndex = value; }
    int getGameType() const { return gameType; }
    void setGameType(int value) { gameType = value; }
    bool getIsChange() const { return isChange; }
    void setIsChange(bool value) { isChange = value; }

    std::string getAnim() const { return anim; }
    void setAnim(std::string value) { anim = std::move(value); }
    std::string getHead() const { return head; }
    void setHead(std::string value) { head = std::move(value); }
    std::string getHeadwear() const { return headwear; }
    void setHeadwear(std::string value) { headwear = std::move(value); }
    std::string getEye() const { return eye; }
    void setEye(std::string value) { eye = std::move(value); }
    std::string getAccessories() const { return accessories; }
    void setAccessories(std::string value) { accessories = std::move(value); }
    std::string getCoat() const { return coat; }
    void setCoat(std::string value) { coat = std::move(value); }
    std::string getBackground() const { return background; }
    void setBackground(std::string value) { background = std::move(value); }
    std::string getEntertainment() const { return entertainment; }
    void setEntertainment(std::string value) { entertainment = std::move(value); }

    // Starts a new play: every field back to its start value except isChange.
    void reset();

    // The last item index chosen in a pop-up (no getter in the game; tests and dumps read it).
    int peekEnterIndex() const { return enterIndex; }

private:
    friend class engine::Context;
    MaterialObj() = default;

    int eachType = 0;
    int enterIndex = -1;
    int gameType = 0;
    std::string anim;
    std::string head;
    std::string headwear;
    std::string eye;
    std::string accessories;
    std::string coat;
    std::string background;
    std::string entertainment;
    bool isChange = false;
};

