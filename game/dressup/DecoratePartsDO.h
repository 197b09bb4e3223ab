// A part record: one selectable part with its thumbnail and full picture.
#pragma once

#include "engine/core/Object.h"

#include <string>

// Never changed once its list is built; it belongs to the engine array
// (the category's part list) that holds it.
class DecoratePartsDO : public engine::Object {
public:
    // An empty record (autoreleased).
    static DecoratePartsDO* create() { return engine::createAutoreleased<DecoratePartsDO>(); }
    bool init() { return true; }

    // The category: its position in the scene's category array.
    int getPartType() const { return partType; }
    void setPartType(int value) { partType = value; }
    // 0-based position in the category.
    int getPartIndex() const { return partIndex; }
    void setPartIndex(int value) { partIndex = value; }
    // The thumbnail shown on the pop-up's button.
    const std::string& getSmallImageName() const { return smallImageName; }
    void setSmallImageName(const std::string& value) { smallImageName = value; }
    // The full picture put on the animal or the scene.
    const std::string& getBigImageName() const { return bigImageName; }
    void setBigImageName(const std::string& value) { bigImageName = value; }

private:
    int partType = 0;
    int partIndex = 0;
    std::string smallImageName;
    std::string bigImageName;
};
