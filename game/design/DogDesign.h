// The dog: one dress-up stage with a docked pop-up and a ring of categories
// stepped through by the title plate's arrows.
#pragma once

#include "design/AnimalDesign.h"

namespace design {

using enum PartSlot;

// Constant tables describe the dog to the scenes, with kDog as the entry point to the parts and
// the single stage. That stage takes its categories from kDogCategories and the placement of
// entertainment items from kDogEntertainment, while kDogRing dresses the plate that shows each
// category's title. The parts stack by z from clothing at 4 to jewelry at 8, so entertainment
// items at 9 cover them and those at -1 lie beneath. Each body type starts with a different eye
// picture, 1, 4, 8 or 10, all within the 30 of the Eyes category.
inline constexpr AnimalParts kDogParts{
    .bodyTypes = {{
        {BodyType1, "dog_zs_rm_st1_1.png", "dog_zs_rm_tb1_1.png", "dog_zs_yj_yj_1.png", "dog_zs_rm_st1_", "dog_sl_rm_td_", "dog_zs_rm_tb1_"},
        {BodyType2, "dog_zs_rm_st2_1.png", "dog_zs_rm_tb2_1.png", "dog_zs_yj_yj_4.png", "dog_zs_rm_st2_", "dog_sl_rm_lc_", "dog_zs_rm_tb2_"},
        {BodyType3, "dog_zs_rm_st3_1.png", "dog_zs_rm_tb3_1.png", "dog_zs_yj_yj_8.png", "dog_zs_rm_st3_", "dog_sl_rm_xnr_", "dog_zs_rm_tb3_"},
        {BodyType4, "dog_zs_rm_st4_1.png", "dog_zs_rm_tb4_1.png", "dog_zs_yj_yj_10.png", "dog_zs_rm_st4_", "dog_sl_rm_hsq_", "dog_zs_rm_tb4_"},
    }},
    .head = {30, 252, 6},
    .eye = {75, 198, 7},
    .coat = {11, 172, 4},      // clothing
    .headwear = {30, 270, 8},  // jewelry
    .accessories = {50, 180, 5}, // scarf
};

// The ring of the title plate; no category buttons.
inline constexpr std::array<CategoryRow, 7> kDogCategories{{
    {.slot = Eyes, .bigPrefix = "dog_zs_yj_yj_", .smallPrefix = "dog_sl_yj_yj_", .count = 30, .title = "Eyes"},
    {.slot = BodyAndHead, .count = 4, .title = "Dye hair"},
    {.slot = Accessories, .bigPrefix = "dog_zs_gs_gs_", .smallPrefix = "dog_sl_gs_gs_", .count = 30, .title = "Scarf"},
    {.slot = Headwear, .bigPrefix = "dog_zs_ss_ss_", .smallPrefix = "dog_sl_ss_ss_", .count = 30, .title = "Jewelry"},
    {.slot = Entertainment, .bigPrefix = "dog_zs_yl_yl_", .smallPrefix = "dog_sl_yl_yl_", .count = 30, .title = "Entertainment"},
    {.slot = Coat, .bigPrefix = "dog_zs_ys_ys_", .smallPrefix = "dog_sl_ys_ys_", .count = 30, .title = "Clothing"},
    {.slot = Background, .bigPrefix = "dog_zs_bj_bj_", .smallPrefix = "dog_sl_bj_bj_", .count = 3, .title = "Background"},
}};

// An entertainment item's anchor and z-order by its index (rows up to lastIndex).
inline constexpr std::array<EntertainmentRow, 4> kDogEntertainment{{
    {.lastIndex = 11, .anchorX = 0.4f, .anchorY = 0.2f, .z = 9},
    {.lastIndex = 13, .anchorX = 0.45f, .anchorY = 0.3f, .z = 9},
    {.lastIndex = 21, .anchorX = 0.0f, .anchorY = 0.4f, .z = -1},
    {.lastIndex = 29, .anchorX = 0.0f, .anchorY = 0.2f, .z = -1},
}};

// The title plate naming the current category, and the pictures of the two
// arrows beside it that step the ring.
struct TitleRing {
    // None of these members has a default, so a picture left out of an initializer becomes a null
    // pointer and a left-out number becomes zero.
    const char* plate;
    // A fraction of the design size: (0.68, 0.93) comes to (326.4, 297.6), near the top because y
    // grows upwards.
    Point plateAt;
    // The arrows have pictures here but no position of their own; only the plate is given a point.
    const char* leftNormal;
    const char* leftPressed;
    const char* rightNormal;
    const char* rightPressed;
    float fontSize;               // the title's size in points (the platform's default font)
    // Each channel runs from 0 to 255; a larger constant in the braces is a narrowing error and
    // does not compile.
    unsigned char red, green, blue; // the title's colour
};

// The plate's x of 0.68 is also that of the done button in kDogDressUp, which keeps the two in one
// column.
inline constexpr TitleRing kDogRing{
    .plate = "dog_ui_btk.png",
    .plateAt = {0.68, 0.93},
    .leftNormal = "dog_ui_button_zb.png",
    .leftPressed = "dog_ui_button_zb1.png",
    .rightNormal = "dog_ui_button_yb.png",
    .rightPressed = "dog_ui_button_yb1.png",
    .fontSize = 21,
    .red = 124, .green = 74, .blue = 74,
};

// The starting background is picture 0, while the Background category counts from 1 to 3, so it is
// not among the choices offered there. The tag base is 0 because no category here has a button to
// tag. The two dock points differ by 0.005 in x, 331.2 against 328.8 points, at the same height of
// 172.8.
inline constexpr std::array<DressUpDesign, 1> kDogDressUp{{
    {.categories = kDogCategories, .animal = &kDogParts, .categoryTagBase = 0, .startCategory = 0,
     .background = "dog_zs_bj_bj_0.png", .recordBackground = true, .frame = "dog_ui_kbg.png",
     .popup = PopupKind::Docked,
     .done = {.normal = "dog_ui_button_done.png", .pressed = "dog_ui_button_done1.png", .at = {0.68, 0.26}, .z = 2},
     .animalAt = {0.24, 0.56}, .shadow = {.file = "dog_ui_yy.png", .at = {0.225, 0.17}},
     .dockAt = {0.69, 0.54}, .redockAt = {0.685, 0.54}, .entertainment = kDogEntertainment},
}};

// The buttons repeat the body-type codes of kDogParts, so a new code needs a row in both. The
// pop-up stays open after a choice, so several items can be tried in turn, and no close pictures
// are set.
inline constexpr AnimalDesign kDog{
    .type = GameTypeDog,
    .name = "dog",
    .start = {.normal = "sy_syic2.png", .pressed = "sy_syic2_1.png"},
    .select = {
        .background = "dog_ui_kjbg.png",
        .showBanner = true,
        .buttons = {{{BodyType1, "dog_pzxz_pzxz_1.png", "dog_pzxz_pzxz_2.png", 0.16, 0.43},
                     {BodyType2, "dog_pzxz_pzxz_3.png", "dog_pzxz_pzxz_4.png", 0.37, 0.71},
                     {BodyType3, "dog_pzxz_pzxz_5.png", "dog_pzxz_pzxz_6.png", 0.60, 0.43},
                     {BodyType4, "dog_pzxz_pzxz_7.png", "dog_pzxz_pzxz_8.png", 0.85, 0.71}}},
    },
    .parts = &kDogParts,
    .dressUp = kDogDressUp,
    .popup = {.leftNormal = "dog_ui_button_zx.png", .leftSelected = "dog_ui_button_zx1.png",
              .rightNormal = "dog_ui_button_yx.png", .rightSelected = "dog_ui_button_yx1.png",
              .arrowsY = 20, .arrowGap = 100, .closesOnChoice = false},
    .display = {.animal = GameTypeDog, .bodyFx = 0.52, .bodyFy = 0.52, .shadow = "dog_ui_yy.png", .shadowFx = 0.52, .shadowFy = 0.15},
};

} // namespace design
