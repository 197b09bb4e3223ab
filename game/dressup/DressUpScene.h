// The base of the five dress-up scenes: part lists and the modal pop-up.
#pragma once

#include "app/QKKeyPadScence.h"
#include "dressup/DecoratePartsDO.h"
#include "dressup/PopupSprite.h"
#include "engine/Array.h"

#include <string>

// A category array holds one array of part records per category.
using PartArray = engine::Array<DecoratePartsDO>;
using CategoryArray = engine::Array<PartArray>;

// Holds no data. A scene's category array and its records belong to the
// scene that built them; a pop-up made by showPopUpLayer belongs to its pop
// layer, which belongs to the host.
class DressUpScene : public QKKeyPadScence {
public:
    ~DressUpScene() override = default;

    // A modal pop-up on a new pop layer in `host` (z-order 100), dropping in
    // from (312, 560) to (312, 164) in 0.3 s and jumping to (312, 204) in 0.3 s.
    virtual PopupSprite* showPopUpLayer(PopupSpriteDelegate* delegate, engine::Node* host, const std::string& frameFile);
    // `count` records: big = bigPrefix + n + ".png", small = smallPrefix + n
    // + ".png", n from 1; partIndex from 0; the array is autoreleased.
    virtual PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                            int count, int partType);

    // Record `index` of category `category`, or null when either is out of range.
    static DecoratePartsDO* partAt(CategoryArray* categories, int category, int index);
    // The number of records of category `category` (0 when out of range).
    static int partCount(CategoryArray* categories, int category);
};
