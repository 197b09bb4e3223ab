// A part record: one selectable part with its thumbnail and full picture.
#pragma once

#include "engine/Object.h"

#include <string>

class DecoratePartsDO : public engine::Object {
public:
    static DecoratePartsDO* create() { return engine::createAutoreleased<DecoratePartsDO>(); }
    bool init() { return true; }

    int getPartType() const { return partType; }
    void setPartType(int value) { partType = value; }
    int getPartIndex() const { return partIndex; }
    void setPartIndex(int value) { partIndex = value; }
    const std::string& getSmallImageName() const { return smallImageName; }
    void setSmallImageName(const std::string& value) { smallImageName = value; }
    const std::string& getBigImageName() const { return bigImageName; }
    void setBigImageName(const std::string& value) { bigImageName = value; }

private:
    int partType = 0;
    int partIndex = 0;
    std::string smallImageName;
    std::string bigImageName;
};
