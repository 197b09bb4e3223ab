// The catalogue: the animals' item tables, the decorate, selection, start and
// display scenes' pictures, and the sounds.
#include "Catalogue.h"

#include "AnimalPainter.h"
#include "InterfacePainter.h"

#include "design/Animals.h"
#include "design/Design.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace assetgen {
namespace {

// Backgrounds fill the game's design size, one pixel a point.
constexpr int kBackgroundW = static_cast<int>(kDesignWidth);
constexpr int kBackgroundH = static_cast<int>(kDesignHeight);

// Where a toy sits in its picture, from the first item index (0-based) it is
// used for: the game anchors a toy picture differently by index, and the box
// keeps the toy inside the window and off the animal's legs.
struct ToyPlace {
    int fromIndex;
    Box box;  // x, top from the picture's top left (y down), w, h
};

// An animal's artwork: its geometry, the game's design of it (file names,
// body types, categories with their prefixes, counts and buttons), and what
// the design does not say: how its accessories are worn and where its toys sit.
struct AnimalArt {
    const Species* sp;
    const design::AnimalDesign* design;
    design::texts::Text accessoryText;
    Glyph accessoryGlyph;
    int toyW, toyH;
    std::vector<ToyPlace> toyPlaces;
};

const Box& toyBox(const AnimalArt& a, int item) {
    const ToyPlace* place = &a.toyPlaces.front();
    for (const ToyPlace& p : a.toyPlaces)
        if (item - 1 >= p.fromIndex) place = &p;
    return place->box;
}

// The word and drawing of a category button, by what the category changes.
using design::texts::Text;

struct SlotLook {
    design::PartSlot slot;
    Text word;
    Glyph glyph;
};
constexpr SlotLook kSlotLooks[] = {
    {design::PartSlot::BodyAndHead, Text::Body, Glyph::Body}, {design::PartSlot::Eyes, Text::Eyes, Glyph::Eyes},
    {design::PartSlot::Coat, Text::Coat, Glyph::Shirt},       {design::PartSlot::Headwear, Text::Hats, Glyph::Hat},
    {design::PartSlot::Entertainment, Text::Toys, Glyph::Ball}, {design::PartSlot::Background, Text::Scene, Glyph::Landscape},
};

SlotLook lookOf(const AnimalArt& a, design::PartSlot slot) {
    if (slot == design::PartSlot::Accessories) return {slot, a.accessoryText, a.accessoryGlyph};
    for (const SlotLook& look : kSlotLooks)
        if (look.slot == slot) return look;
    return {slot, Text::Body, Glyph::None};
}

// What the manifest says a category's pictures show (in English): the dog's title, else the slot's word.
std::string whatOf(const AnimalArt& a, const design::CategoryRow& row) {
    std::string what = row.title ? row.title : design::texts::kEnglishLanguage[lookOf(a, row.slot).word];
    std::transform(what.begin(), what.end(), what.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return what;
}

// The item pictures and thumbnails of one category row, painted by what it changes.
void addCategory(Catalogue& cat, const AnimalArt& a, const design::CategoryRow& row) {
    const Species& sp = *a.sp;
    const std::string what = whatOf(a, row);
    auto items = [&](const Box& box, std::function<void(cairo_t*, int)> paint) {
        cat.addItems(sp, row.bigPrefix, row.smallPrefix, row.count, static_cast<int>(box.w), static_cast<int>(box.h), what,
                     std::move(paint));
    };
    switch (row.slot) {
        case design::PartSlot::Eyes: items(sp.eyes, [&sp](cairo_t* cr, int n) { paintEyes(cr, sp, n); }); break;
        case design::PartSlot::Coat: items(sp.coat, [&sp](cairo_t* cr, int n) { paintCoat(cr, sp, n); }); break;
        case design::PartSlot::Accessories: items(sp.acc, [&sp](cairo_t* cr, int n) { paintAccessory(cr, sp, n); }); break;
        case design::PartSlot::Headwear: items(sp.hat, [&sp](cairo_t* cr, int n) { paintHeadwear(cr, sp, n); }); break;
        case design::PartSlot::Entertainment:
            cat.addItems(sp, row.bigPrefix, row.smallPrefix, row.count, a.toyW, a.toyH, what,
                         [&a](cairo_t* cr, int n) { paintToy(cr, n, toyBox(a, n)); });
            break;
        case design::PartSlot::Background: {
            const double hue = sp.hue;
            items({0, 0, kBackgroundW, kBackgroundH}, [hue](cairo_t* cr, int n) { paintBackground(cr, hue, n); });
            break;
        }
        default: break;  // the body category is painted by body type; a category without a slot is listed elsewhere
    }
}

const std::vector<AnimalArt>& animalArt() {
    static const std::vector<AnimalArt> art = {
        // The cat's sixth category has no slot on its first stage: its toys are the background stage's.
        {&kCat, &design::kAnimals[GameTypeCat], Text::Scarf, Glyph::Scarf,
         // in front at (0, 94): left of the legs; the last two behind at (0, 141): by the tail
         192, 94, {{0, {4, 40, 50, 50}}, {design::kCatToys.firstBehind, {136, 6, 54, 60}}}},
        {&kDog, &design::kAnimals[GameTypeDog], Text::Scarf, Glyph::Scarf,
         // anchors (0.4, 0.2), (0.45, 0.3), (0, 0.4), (0, 0.2) at the body's bottom-left corner:
         // each box is the part left of the dog's torso and inside the window
         120, 120, {{0, {48, 46, 46, 48}}, {design::kDogEntertainment[0].lastIndex + 1, {54, 36, 44, 46}},
                    {design::kDogEntertainment[1].lastIndex + 1, {0, 0, 44, 34}},
                    {design::kDogEntertainment[2].lastIndex + 1, {0, 8, 44, 84}}}},
        {&kBear, &design::kAnimals[GameTypeBear], Text::Belts, Glyph::Belt, 0, 0, {}},
        {&kRabbit, &design::kAnimals[GameTypeRabbit], Text::Toys, Glyph::Balloon, 0, 0, {}},
    };
    return art;
}

// Size of the category buttons of a decorate scene and of its done button.
struct ButtonSizes {
    int category, doneW, doneH;
};
// From the scenes' button centres: the cat's Done stops below the lower row
// (y 160); the bear's buttons clear its ears and arms; the dog's Done sits
// between the docked pop-up's page arrows below its lower row; the rabbit's
// arc has neighbours 38.4 points apart and its Done sits below item 4.
constexpr ButtonSizes kButtonSizes[] = {{80, 120, 52}, {0, 90, 36}, {54, 120, 56}, {38, 100, 28}};

// Pop-up frame of each animal: picture size and the drawn panel inside it
// (x, y from the top left, width, height), worked out from the pop-up's layout
// and the scene positions so that rows, arrows and close button sit on the panel.
struct FrameSpec {
    int w, h;
    double px, py, pw, ph;
};
constexpr FrameSpec kFrames[] = {
    {300, 230, 0, 0, 300, 230},   // cat: modal, rests at (312, 204): its top at 319, inside the window
    {176, 208, 0, 0, 176, 208},   // dog: docked at (331.2, 172.8): its top at 276.8, below the title plate
    {300, 230, 0, 0, 300, 230},   // bear: as the cat
    {132, 210, 0, 28, 132, 154},  // rabbit: docked at (331.2, 176); the panel stops below the arc of buttons,
                                  // and the height puts the page arrows (90 up) below the "Bags" button
};

// Edge of the page arrows and of the close button (cat, bear), and of the
// thumbnails' rows, per animal: two rows 93 apart and the arrows fit the frame.
struct FixedButtonSizes {
    int arrow, close;
};
constexpr FixedButtonSizes kFixedButtons[] = {{36, 40}, {28, 0}, {36, 40}, {32, 0}};

// Body pictures, heads and their thumbnails of every body type; the head follows the body number.
void addBodies(Catalogue& cat, const AnimalArt& a, const design::CategoryRow& bodyRow) {
    const Species& sp = *a.sp;
    const std::string title = sp.title;
    for (int b = 1; b <= 4; ++b) {
        const design::BodyTypeRow& v = a.design->parts->bodyTypes[static_cast<size_t>(b - 1)];
        for (int n = 1; n <= bodyRow.count; ++n) {
            cat.add(v.bigPrefix + num(n) + ".png", sp.bodyW, sp.bodyH, title + " body, type " + num(b) + ", colour " + num(n),
                    [&sp, b, n](cairo_t* cr) { paintBody(cr, sp, b, n); });
            cat.add(v.headPrefix + num(n) + ".png", static_cast<int>(sp.head.w), static_cast<int>(sp.head.h),
                    title + " head, type " + num(b) + ", colour " + num(n),
                    [&sp, b, n](cairo_t* cr) { paintHead(cr, sp, b, n); });
            const int t = sp.thumb;
            cat.add(v.smallPrefix + num(n) + ".png", t, t, title + " body " + num(b) + "-" + num(n) + " thumbnail",
                    [&sp, b, n, t](cairo_t* cr) {
                        paintThumb(cr, t, sp.hue, sp.bodyW, sp.bodyH, [&sp, b, n](cairo_t* c) { paintAnimal(c, sp, b, n, 1); });
                    });
        }
    }
}

// Every category of the animal's scenes once (a category two scenes share, once).
void addCategories(Catalogue& cat, const AnimalArt& a) {
    std::vector<std::string> done;
    for (const design::DressUpDesign& scene : a.design->dressUp)
        for (const design::CategoryRow& row : scene.categories) {
            if (row.slot == design::PartSlot::BodyAndHead) {
                addBodies(cat, a, row);
                continue;
            }
            if (row.slot == design::PartSlot::None || std::find(done.begin(), done.end(), row.bigPrefix) != done.end())
                continue;
            done.emplace_back(row.bigPrefix);
            addCategory(cat, a, row);
        }
}

// The category buttons the tables name, in one type size, and the done button.
void addSceneButtons(Catalogue& cat, const AnimalArt& a, const ButtonSizes& bs) {
    const Species& sp = *a.sp;
    std::vector<const design::CategoryRow*> rows;
    std::vector<const char*> words;
    for (const design::DressUpDesign& scene : a.design->dressUp)
        for (const design::CategoryRow& row : scene.categories)
            if (row.normal) {
                rows.push_back(&row);
                words.push_back(cat.text(lookOf(a, row.slot).word));
            }
    const double wordSize = commonWordSize(words, bs.category, bs.category, true);
    const Colour colour = hsv(sp.hue, 0.5, 0.95);
    for (const design::CategoryRow* row : rows) {
        const SlotLook look = lookOf(a, row->slot);
        cat.addButton(row->normal, row->pressed, bs.category, bs.category,
                      std::string(sp.title) + " " + design::texts::kEnglishLanguage[look.word],
                      {Icon::Word, cat.text(look.word), colour, look.glyph, wordSize});
    }
    // Every stage of the cat has the same done button: once.
    const design::Button& done = a.design->dressUp.front().done;
    cat.addButton(done.normal, done.pressed, bs.doneW, bs.doneH, std::string(sp.title) + " Done",
                  {Icon::Word, cat.text(Text::Done), hsv(sp.hue + 100, 0.5, 0.95), Glyph::Check});
}

void addAnimal(Catalogue& cat, const AnimalArt& a, int index) {
    const Species& sp = *a.sp;
    const std::string title = sp.title;
    const design::PopupLook& look = a.design->popup;
    addCategories(cat, a);
    addSceneButtons(cat, a, kButtonSizes[index]);
    // pop-up frame and its fixed buttons
    const FrameSpec f = kFrames[index];
    const double hue = sp.hue;
    cat.add(a.design->dressUp.front().frame, f.w, f.h, title + " pop-up frame",
            [f, hue](cairo_t* cr) { paintFrame(cr, hue, f.px, f.py, f.pw, f.ph); });
    const Colour arrow = hsv(sp.hue + 40, 0.6, 0.9);
    const int pa = kFixedButtons[index].arrow, pc = kFixedButtons[index].close;
    cat.addButton(look.leftNormal, look.leftSelected, pa, pa, title + " pop-up previous page", {Icon::Left, "", arrow});
    cat.addButton(look.rightNormal, look.rightSelected, pa, pa, title + " pop-up next page", {Icon::Right, "", arrow});
    if (look.closeNormal)
        cat.addButton(look.closeNormal, look.closeSelected, pc, pc, title + " pop-up close", {Icon::Cross, "", hsv(0, 0.6, 0.9)});
    if (sp.animal == Animal::Dog) {
        // The category arrows stand at 240 and 412.8 on the ends of the plate (326.4, 297.6):
        // narrow, so that "Entertainment" at the title's 21 points fits between them.
        const design::TitleRing& ring = design::kDogRing;
        cat.addButton(ring.leftNormal, ring.leftPressed, 20, 40, "Dog previous category",
                      {Icon::Left, "", hsv(30, 0.6, 0.85)});
        cat.addButton(ring.rightNormal, ring.rightPressed, 20, 40, "Dog next category",
                      {Icon::Right, "", hsv(30, 0.6, 0.85)});
        cat.add(ring.plate, 196, 40, "Dog title plate for the category name", [](cairo_t* cr) {
            roundedRect(cr, 1, 1, 194, 37, 14);
            setColour(cr, {0.99, 0.95, 0.85, 1});
            cairo_fill_preserve(cr);
            outline(cr, {0.7, 0.5, 0.35, 1}, 3);
        });
    }
}

void paintTypeButton(cairo_t* cr, const Species& sp, int b, bool pressed) {
    constexpr int S = 100;
    const Colour c = hsv(sp.hue + b * 30, 0.35, pressed ? 0.85 : 1.0);
    const double inset = pressed ? 2 : 0;
    if (!pressed) {
        roundedRect(cr, 2, 4, S - 4, S - 5, 16);
        setColour(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
    }
    roundedRect(cr, 1 + inset, 1 + inset, S - 4, S - 5, 16);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    outline(cr, c, 3);
    // The whole animal of the body type, as large as the button allows: its fur shows the type.
    paintFitted(cr, sp.bodyW, sp.bodyH, [&sp, b](cairo_t* k) { paintAnimal(k, sp, b, 1, 1); }, 5 + inset, 5 + inset, S - 12,
                S - 13);
    if (pressed) {
        roundedRect(cr, 1 + inset, 1 + inset, S - 4, S - 5, 16);
        setColour(cr, {0, 0, 0, 0.1});
        cairo_fill(cr);
    }
}

// Selection scenes: background, animal picture, four body-type buttons.
void addSelections(Catalogue& cat) {
    int index = 0;
    for (const AnimalArt& a : animalArt()) {
        const Species& sp = *a.sp;
        const design::SelectDesign& s = a.design->select;
        const std::string title = sp.title;
        const std::string pick = cat.text(static_cast<Text>(static_cast<int>(Text::PickCat) + index++));
        // The rabbit's banner says it already.
        if (sp.animal == Animal::Rabbit)
            cat.add(s.background, kBackgroundW, kBackgroundH, title + " body-type selection background",
                    [&sp](cairo_t* cr) { paintBackground(cr, sp.hue, 1); });
        else
            cat.addWords(s.background, kBackgroundW, kBackgroundH, title + " body-type selection background",
                         [&sp, pick](cairo_t* cr) {
                             paintBackground(cr, sp.hue, 1);
                             text(cr, pick, 240, 312, fitSize(cr, pick, 460, 16), {0.2, 0.1, 0.3, 1});
                         });
        for (int b = 1; b <= 4; ++b) {
            const char* normal = s.buttons[static_cast<size_t>(b - 1)].normal;
            // The rabbit's buttons show one picture, pressed or not.
            const char* pressed = s.buttons[static_cast<size_t>(b - 1)].selected;
            if (std::string(pressed) == normal) pressed = nullptr;
            cat.add(normal, 100, 100, title + " body type " + num(b) + " button",
                    [&sp, b](cairo_t* cr) { paintTypeButton(cr, sp, b, false); });
            if (pressed)
                cat.add(pressed, 100, 100, title + " body type " + num(b) + " button, pressed",
                        [&sp, b](cairo_t* cr) { paintTypeButton(cr, sp, b, true); });
        }
    }
    cat.add(design::kAnimals[GameTypeCat].select.picture, 110, 150, "Cat picture of the cat selection scene", [](cairo_t* cr) {
        paintFitted(cr, kCat.bodyW, kCat.bodyH, [](cairo_t* c) { paintAnimal(c, kCat, 1, 1, 1); }, 0, 0, 110, 150);
    });
    const std::string pickRabbit = cat.text(Text::PickRabbit);
    cat.addWords(design::kAnimals[GameTypeRabbit].select.picture, 300, 110, "Rabbit banner of the rabbit selection scene", [pickRabbit](cairo_t* cr) {
        roundedRect(cr, 4, 20, 292, 70, 30);
        setColour(cr, hsv(kRabbit.hue, 0.3, 1.0));
        cairo_fill_preserve(cr);
        outline(cr, hsv(kRabbit.hue, 0.5, 0.8), 3);
        paintFitted(cr, static_cast<int>(kRabbit.head.w), static_cast<int>(kRabbit.head.h),
                    [](cairo_t* c) { paintHead(c, kRabbit, 1, 1); }, 8, 2, 100, 106);
        // Right of the face, inside the banner's rounded end.
        text(cr, pickRabbit, 196, 64, fitSize(cr, pickRabbit, 168, 22), {0.4, 0.1, 0.3, 1});
    });
}

// The start scene: its backgrounds, title strip, logo and animal buttons.
void addStart(Catalogue& cat) {
    cat.add("sy_kjbg.png", kBackgroundW, kBackgroundH, "Start scene opening background", [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(240, 160, 20, 240, 160, 300);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.6, 0.7);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        for (int k = 0; k < 14; ++k) {
            ellipse(cr, 20 + (k * 71) % 460, 20 + (k * 53) % 280, 6, 6);
            setColour(cr, {1, 1, 1, 0.7});
            cairo_fill(cr);
        }
    });
    cat.add("sy_sybg.png", kBackgroundW, kBackgroundH, "Start scene background", [](cairo_t* cr) { paintBackground(cr, 200, 1); });
    const std::string choose = cat.text(Text::ChooseFriend);
    cat.addWords("sy_stb.png", 480, 60, "Start scene title strip", [choose](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 480, 52);
        setColour(cr, {0.95, 0.45, 0.5, 1});
        cairo_fill(cr);
        for (int x = 0; x < 480; x += 24) {
            cairo_move_to(cr, x, 52);
            cairo_line_to(cr, x + 12, 60);
            cairo_line_to(cr, x + 24, 52);
        }
        cairo_fill(cr);
        text(cr, choose, 240, 34, fitSize(cr, choose, 460, 20), {0.5, 0.1, 0.2, 1});
    });
    const std::string top = cat.text(Text::LogoTop), bottom = cat.text(Text::LogoBottom);
    cat.addWords("sy_logo.png", 300, 140, "Start scene logo", [top, bottom](cairo_t* cr) {
        roundedRect(cr, 6, 10, 288, 120, 40);
        setColour(cr, {1, 0.97, 0.9, 1});
        cairo_fill_preserve(cr);
        outline(cr, {0.9, 0.5, 0.4, 1}, 5);
        text(cr, top, 150, 68, fitSize(cr, top, 270, 40), {0.85, 0.3, 0.4, 1});
        text(cr, bottom, 150, 108, fitSize(cr, bottom, 270, 28), {0.3, 0.45, 0.8, 1});
    });
    // The face above the name; one type size for the four names, the largest at which the longest fits.
    const std::vector<const char*> names = {cat.text(Text::Cat), cat.text(Text::Dog), cat.text(Text::Bear),
                                            cat.text(Text::Rabbit)};
    const double nameSize = commonWordSize(names, 100, 44, false);
    for (int i = 0; i < 4; ++i) {
        const Species& sp = *kSpecies[i];
        const design::StartButton& button = design::kAnimals[static_cast<size_t>(i)].start;
        for (bool pressed : {false, true}) {
            const std::string name = names[static_cast<size_t>(i)];
            cat.addWords(pressed ? button.pressed : button.normal, 120, 84,
                    std::string(sp.title) + " button of the start scene" + (pressed ? ", pressed" : ""),
                    [&sp, pressed, nameSize, name](cairo_t* cr) {
                        paintButton(cr, 120, 84, {Icon::Word, "", hsv(sp.hue, 0.45, 0.98)}, pressed);
                        const double d = pressed ? 2 : 0;
                        paintFitted(cr, static_cast<int>(sp.head.w), static_cast<int>(sp.head.h),
                                    [&sp](cairo_t* c) { paintHead(c, sp, 1, 1); }, 30 + d, 4 + d, 58, 54);
                        noteWord(cr, name, nameSize, 90);
                        text(cr, name, 59 + d, 74 + d, nameSize, {0.15, 0.1, 0.2, 1});
                    });
        }
    }
}

// The display scenes' buttons, the shadows, the dog's and rabbit's start
// backgrounds and the cat's mouth frames.
void addDisplayAndShared(Catalogue& cat) {
    struct DisplayButton {
        const char* normal;
        const char* pressed;
        int w, h;
        Text word;
        double hue;
        Glyph glyph;
    };
    constexpr DisplayButton kDisplay[] = {
        {"ui_button_back.png", "ui_button_back1.png", 96, 48, Text::Back, 30, Glyph::BackArrow},
        {"ui_button_save.png", "ui_button_save1.png", 96, 48, Text::Save, 130, Glyph::Camera},
        {"ui_fxt2.png", "ui_fxt3.png", 64, 48, Text::Mail, 200, Glyph::Envelope},
        {"ui_fxt4.png", "ui_fxt5.png", 64, 48, Text::Share, 280, Glyph::None}};
    for (const DisplayButton& d : kDisplay)
        cat.addButton(d.normal, d.pressed, d.w, d.h,
                      std::string("Display scene ") + design::texts::kEnglishLanguage[d.word],
                      {Icon::Word, cat.text(d.word), hsv(d.hue, 0.5, 0.95), d.glyph});
    // The shadow under each animal, by game type (the display scene shows the same one).
    struct ShadowSize {
        int w, h;
    };
    constexpr ShadowSize kShadows[] = {{150, 28}, {160, 28}, {170, 30}, {150, 28}};
    for (std::size_t i = 0; i < design::kAnimals.size(); ++i) {
        const design::AnimalDesign& animal = design::kAnimals[i];
        const ShadowSize s = kShadows[i];
        cat.add(animal.display.shadow, s.w, s.h, std::string("Shadow under the ") + animal.name,
                [s](cairo_t* cr) { paintShadow(cr, s.w, s.h); });
    }
    // start backgrounds of the dog and the rabbit (not among their items)
    cat.add(design::kAnimals[GameTypeDog].dressUp.front().background, kBackgroundW, kBackgroundH, "Dog start background",
            [](cairo_t* cr) { paintBackground(cr, kDog.hue, 0); });
    cat.add(design::kAnimals[GameTypeRabbit].dressUp.front().background, kBackgroundW, kBackgroundH, "Rabbit start background",
            [](cairo_t* cr) { paintBackground(cr, kRabbit.hue, 0); });
    for (int f = 1; f <= 11; ++f)
        cat.add("cat_xzt_zbt_zbt_" + num(f) + ".png", 46, 24, "Cat mouth frame " + num(f) + " of 11",
                [f](cairo_t* cr) { paintMouth(cr, f, 46, 24); });
}

}  // namespace

void Catalogue::add(std::string file, int w, int h, std::string shows, Paint paint) {
    pictures.push_back({std::move(file), w, h, std::move(shows), std::move(paint)});
}

void Catalogue::addWords(std::string file, int w, int h, std::string shows, Paint paint) {
    pictures.push_back({std::move(file), w, h, std::move(shows), std::move(paint), true});
}

void Catalogue::addItems(const Species& sp, const std::string& big, const std::string& small, int count, int w, int h,
                         const std::string& what, std::function<void(cairo_t*, int)> paint) {
    for (int n = 1; n <= count; ++n) {
        Paint p = [paint, n](cairo_t* cr) { paint(cr, n); };
        add(big + num(n) + ".png", w, h, sp.title + std::string(" ") + what + " " + num(n), p);
        const int t = sp.thumb;
        const double hue = sp.hue;
        add(small + num(n) + ".png", t, t, sp.title + std::string(" ") + what + " " + num(n) + " thumbnail",
            [p, t, hue, w, h](cairo_t* cr) { paintThumb(cr, t, hue, w, h, p); });
    }
}

void Catalogue::addButton(const std::string& normal, const std::string& pressed, int w, int h, const std::string& what,
                          ButtonLook look) {
    const bool words = look.icon == Icon::Word && look.word && look.word[0];
    pictures.push_back({normal, w, h, what + " button", [=](cairo_t* cr) { paintButton(cr, w, h, look, false); }, words});
    pictures.push_back({pressed, w, h, what + " button, pressed", [=](cairo_t* cr) { paintButton(cr, w, h, look, true); }, words});
}

Catalogue buildCatalogue(const design::texts::Language& language) {
    Catalogue cat;
    cat.language = &language;
    int index = 0;
    for (const AnimalArt& a : animalArt()) addAnimal(cat, a, index++);
    addSelections(cat);
    addStart(cat);
    addDisplayAndShared(cat);
    std::sort(cat.pictures.begin(), cat.pictures.end(), [](const Asset& x, const Asset& y) { return x.file < y.file; });
    cat.sounds = {{"game.mp3", "Background music, a gentle loop", musicLoop, true},
                  {"main_button.wav", "Click of the main buttons", mainButtonClick, false},
                  {"sub_button.wav", "Lighter click of the sub buttons", subButtonClick, false},
                  {"shutter.wav", "Camera shutter of a saved picture", shutterClick, false}};
    return cat;
}

}  // namespace assetgen
