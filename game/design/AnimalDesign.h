// The row types of an animal's design: everything that differs between the
// cat, the dog, the bear and the rabbit, as plain constexpr data.
//
// No engine types: the scenes, the artwork generator and the tests read the
// same tables (design/Animals.h), so that a change to an animal is one edit
// in its own file (design/CatDesign.h, DogDesign.h, BearDesign.h,
// RabbitDesign.h). Positions are fractions of the 480 x 320 design size.
//
// Contents:
//   PartSlot, BodyTypeRow, CategoryRow, PartPlacement, AnimalParts   part tables
//   bodyTypeFor                                                     body-type lookup
//   Point, Button, Shadow                                           small pieces
//   BodyTypeButton, Nudge, SelectDesign                             selection scene
//   EntertainmentRow, PopupKind, DressUpDesign                      dress-up scenes
//   PopupLook                                                       the pop-up's fixed buttons
//   DisplayDesign, StartButton, AnimalDesign                        the rest, and the whole
#pragma once

#include "design/GameTypes.h"

#include <array>
#include <cstddef>
#include <span>

namespace design {

// What choosing an item of a category changes.
enum class PartSlot { BodyAndHead, Eyes, Coat, Headwear, Accessories, Entertainment, Background, None };

// One body type's start pictures and its body-and-head picture prefixes.
struct BodyTypeRow {
    int eachType;            // the BodyType chosen on the selection scene
    const char* body;        // start pictures of body, head and eyes
    const char* head;
    const char* eye;
    const char* bigPrefix;   // the body category's pictures
    const char* smallPrefix;
    const char* headPrefix;  // the head that goes with body picture n
};

// One category of a scene's category array (position = partType). A
// category's files are prefix + n + ".png", n from 1 to count.
struct CategoryRow {
    PartSlot slot;
    const char* bigPrefix = nullptr;   // full pictures; null: the body type's prefixes
    const char* smallPrefix = nullptr; // thumbnails; null: the body type's prefixes
    int count = 0;
    const char* normal = nullptr;      // category button pictures; null: no button
    const char* pressed = nullptr;
    double fx = 0;                     // button centre as fractions of 480 x 320
    double fy = 0;
    const char* title = nullptr;       // the title plate's text (the dog's ring)
};

// Where a part sits on the body: its top-left corner (anchor (0, 1)) at
// (x, y) in the body's coordinates, drawn at z-order z among its children.
struct PartPlacement {
    float x;
    float y;
    int z;
};

// An animal's body types and where its parts sit.
struct AnimalParts {
    std::array<BodyTypeRow, 4> bodyTypes; // the last row stands for any other value
    PartPlacement head;
    PartPlacement eye;
    PartPlacement coat;
    PartPlacement headwear;
    PartPlacement accessories;
};

// The row of `eachType` among all rows but the last; any other value takes
// the last row. `rows` must not be empty.
constexpr const BodyTypeRow& bodyTypeFor(std::span<const BodyTypeRow> rows, int eachType)
{
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].eachType == eachType) return rows[i];
    return rows.back();
}

// A point as fractions of the design size.
struct Point {
    double fx = 0;
    double fy = 0;
};

// A button alone in its menu: pictures, centre, and the menu's z-order.
struct Button {
    const char* normal;
    const char* pressed;
    Point at;
    int z = 0;
};

// A shadow picture under the animal.
struct Shadow {
    const char* file;
    Point at;
};

// ---- Selection scene ----------------------------------------------------------

// One body-type button: its tag (= BodyType), pictures, and centre as
// fractions of the design size, in the right-bottom layer.
struct BodyTypeButton {
    int tag;
    const char* normal;
    const char* selected;
    double fx;
    double fy;
};

// Where a tapped body-type button nudges to and comes back to (the rabbit).
struct Nudge {
    Point nudge;
    Point home;
};

// How one selection scene differs from the others.
struct SelectDesign {
    const char* background;
    bool showBanner = true;
    // The animal picture on the left-top layer; null for none.
    const char* picture = nullptr;
    float pictureAnchorX = 0;
    float pictureAnchorY = 0;
    double pictureFx = 0;
    double pictureFy = 0;
    // True: the left-top layer (picture) is added before the right-bottom
    // layer (buttons), so the buttons draw above the picture.
    bool pictureBelowButtons = false;
    // The four buttons in tag order.
    std::array<BodyTypeButton, 4> buttons;
    // By chosen index; the last row stands for any other index. Empty: no nudge.
    std::span<const Nudge> nudges = {};
};

// ---- Dress-up scenes ----------------------------------------------------------

// Placement of an entertainment item on the body by its index: rows up to
// lastIndex, anchored at (anchorX, anchorY), at (0, 0), at z-order z.
struct EntertainmentRow {
    int lastIndex;
    float anchorX;
    float anchorY;
    int z;
};

// How a dress-up scene shows its items.
enum class PopupKind {
    Modal,  // a pop-up drops in on its own pop layer when a category is opened
    Docked, // one pop-up always stands in the UI layer, rebuilt per category
};

// How one dress-up scene differs from the others, apart from its own set-up.
struct DressUpDesign {
    std::span<const CategoryRow> categories; // position = partType
    const AnimalParts* animal = nullptr;     // null: the scene has no animal of its own
    int categoryTagBase = 0;                 // the button of category c is tagged base + c
    int startCategory = 0;                   // the category index before any choice
    const char* background = nullptr;        // the background layer's first picture
    bool recordBackground = false;           // that picture is stored as the play record's background
    const char* frame = nullptr;             // the pop-up's frame picture
    PopupKind popup = PopupKind::Modal;
    Button done = {nullptr, nullptr, {}, 0}; // the done button
    Point animalAt = {};                     // the body's position (a scene that builds the animal)
    Shadow shadow = {nullptr, {}};
    Point dockAt = {};                       // the docked pop-up at set-up ...
    Point redockAt = {};                     // ... and when a category is opened
    std::span<const EntertainmentRow> entertainment = {}; // empty: the scene places its own
};

// ---- Pop-up -------------------------------------------------------------------

// The fixed buttons of an animal's pop-up and where its menus go.
struct PopupLook {
    const char* closeNormal = nullptr; // null: no close button
    const char* closeSelected = nullptr;
    const char* leftNormal;
    const char* leftSelected;
    const char* rightNormal;
    const char* rightSelected;
    float arrowsY = 20;                // height of the arrow menu's centre
    float arrowGap = 150;              // final gap between the two arrows
    bool closesOnChoice = false;       // a choice or close removes the pop-up's host
};

// ---- Display and start scenes -------------------------------------------------

// Where the display scene's animal and its shadow stand in the animal layer.
struct DisplayDesign {
    GameType animal;
    double bodyFx;
    double bodyFy;
    const char* shadow;
    double shadowFx;
    double shadowFy;
};

// The display scene's own buttons, the same for every animal: back, save,
// e-mail and the hidden share button, each normal then pressed.
inline constexpr std::array<const char*, 8> kDisplayButtonPictures{
    "ui_button_back.png", "ui_button_back1.png", "ui_button_save.png", "ui_button_save1.png",
    "ui_fxt2.png",        "ui_fxt3.png",         "ui_fxt4.png",        "ui_fxt5.png",
};

// The animal's button on the start scene.
struct StartButton {
    const char* normal;
    const char* pressed;
};

// ---- The whole animal ---------------------------------------------------------

// One animal: every scene's data and its part tables.
struct AnimalDesign {
    GameType type;
    const char* name;                     // the file-name stem ("cat")
    StartButton start;
    SelectDesign select;
    const AnimalParts* parts;
    std::span<const DressUpDesign> dressUp; // its dress-up scenes in play order
    PopupLook popup;
    DisplayDesign display;
};

} // namespace design
