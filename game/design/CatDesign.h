// The cat: two dress-up stages (the animal, then its toys and background).
#pragma once

#include "design/AnimalDesign.h"

namespace design {

using enum PartSlot;

// Constant tables describe the cat to the scenes, and kCat is the entry point. It leads to the
// part placements in kCatParts and to two stages in kCatDressUp, each naming its own category
// array. The first stage points at kCatParts; the second has a null animal and offers toys and
// backgrounds. Later tables use earlier ones, so declaration order matters. A body choice takes
// its prefixes from the body type's row: choice 3 for BodyType1 gives cat_xzt_msh_msh1_3.png with
// head cat_xzt_msq_msq1_3.png.
inline constexpr AnimalParts kCatParts{
    .bodyTypes = {{
        {BodyType1, "cat_xzt_msh_msh1_1.png", "cat_xzt_msq_msq1_1.png", "cat_xzt_tkt_tkt_1.png", "cat_xzt_msh_msh1_", "cat_sl_mst_mst1_", "cat_xzt_msq_msq1_"},
        {BodyType2, "cat_xzt_msh_msh2_1.png", "cat_xzt_msq_msq2_1.png", "cat_xzt_tkt_tkt_9.png", "cat_xzt_msh_msh2_", "cat_sl_mst_mst2_", "cat_xzt_msq_msq2_"},
        {BodyType3, "cat_xzt_msh_msh3_1.png", "cat_xzt_msq_msq3_1.png", "cat_xzt_tkt_tkt_19.png", "cat_xzt_msh_msh3_", "cat_sl_mst_mst3_", "cat_xzt_msq_msq3_"},
        {BodyType4, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png", "cat_xzt_msh_msh4_", "cat_sl_mst_mst4_", "cat_xzt_msq_msq4_"},
    }},
    .head = {3, 313, 6},
    .eye = {38, 235, 7},
    .coat = {3, 179, 4},
    .headwear = {21, 320, 8},
    .accessories = {55, 198, 5},
};

// The cat's mouth: a child of the body tagged 8000.
inline constexpr PartPlacement kCatMouth{73, 192, 10};

// Buttons 70001 + c. The "tst" button opens the "pst" records (accessories)
// and the "pst" button the "tst" records (headwear); the sixth category has
// no button on this stage.
inline constexpr std::array<CategoryRow, 6> kCatCategories{{
    {.slot = BodyAndHead, .count = 6, .normal = "cat_ui_button_mst.png", .pressed = "cat_ui_button_mst1.png", .fx = 0.46, .fy = 0.79},
    {.slot = Eyes, .bigPrefix = "cat_xzt_tkt_tkt_", .smallPrefix = "cat_sl_tkt_tkt_", .count = 30, .normal = "cat_ui_button_tkt.png", .pressed = "cat_ui_button_tkt1.png", .fx = 0.645, .fy = 0.79},
    {.slot = Coat, .bigPrefix = "cat_xzt_yst_yst_", .smallPrefix = "cat_sl_yst_yst_", .count = 16, .normal = "cat_ui_button_yst.png", .pressed = "cat_ui_button_yst1.png", .fx = 0.825, .fy = 0.79},
    {.slot = Accessories, .bigPrefix = "cat_xzt_pst_pst_", .smallPrefix = "cat_sl_pst_pst_", .count = 16, .normal = "cat_ui_button_tst.png", .pressed = "cat_ui_button_tst1.png", .fx = 0.55, .fy = 0.5},
    {.slot = Headwear, .bigPrefix = "cat_xzt_tst_tst_", .smallPrefix = "cat_sl_tst_tst_", .count = 16, .normal = "cat_ui_button_pst.png", .pressed = "cat_ui_button_pst1.png", .fx = 0.75, .fy = 0.5},
    {.slot = None, .bigPrefix = "cat_xzt_ylt_ylt_", .smallPrefix = "cat_sl_ylt_ylt_", .count = 14},
}};

// The background stage: buttons 9000 + c.
inline constexpr std::array<CategoryRow, 2> kCatBackgroundCategories{{
    {.slot = Entertainment, .bigPrefix = "cat_xzt_ylt_ylt_", .smallPrefix = "cat_sl_ylt_ylt_", .count = 14, .normal = "cat_ui_button_ylt.png", .pressed = "cat_ui_button_ylt1.png", .fx = 0.46, .fy = 0.7},
    {.slot = Background, .bigPrefix = "cat_xzt_bgt_bgt_", .smallPrefix = "cat_sl_bgt_bgt_", .count = 4, .normal = "cat_ui_button_bgt.png", .pressed = "cat_ui_button_bgt1.png", .fx = 0.7, .fy = 0.7},
}};

// Where the background stage hangs a toy on the cat (anchor (0, 1)): items
// before firstBehind in front of it, the rest behind.
struct ToyPlaces {
    // An exclusive bound on the item's index, counted from 0: with 12, items 0 to 11 hang in front
    // and item 12 is the first one behind.
    int firstBehind;
    // Its z competes with the cat's parts: 9 covers those at 4 to 8 but stays under the mouth at
    // 10.
    PartPlacement inFront;
    // Its z has to stay below the coat's 4, the lowest part, to keep the toy under them all.
    PartPlacement behind;
};
// The toy category has 14 items, so 12 hang in front and pictures 13 and 14 behind, 47 points
// higher. Toys appended to the category also fall behind; a new front toy needs an earlier place
// and a larger firstBehind.
inline constexpr ToyPlaces kCatToys{.firstBehind = 12, .inFront = {0, 94, 9}, .behind = {0, 141, -1}};

// Both stages use this button, so a change here shows on each. Its point comes to (302.4, 89.6) in
// the 480 x 320 design.
inline constexpr Button kCatDone{.normal = "cat_ui_button_done.png", .pressed = "cat_ui_button_done1.png", .at = {0.63, 0.28}, .z = -2};
// Its x equals the first stage's animalAt x, 0.2 or 96 points, so move the two together.
// kCat.display names the same picture again with its own position.
inline constexpr Shadow kCatShadow{.file = "cat_ui_yyt.png", .at = {0.2, 0.14}};

// The first stage, then the background stage; the background is stored only
// by the background stage.
inline constexpr std::array<DressUpDesign, 2> kCatDressUp{{
    {.categories = kCatCategories, .animal = &kCatParts, .categoryTagBase = 70001, .startCategory = -100,
     .background = "cat_xzt_bgt_bgt_1.png", .recordBackground = false, .frame = "cat_ui_kbg.png",
     .popup = PopupKind::Modal, .done = kCatDone, .animalAt = {0.2, 0.5}, .shadow = kCatShadow},
    {.categories = kCatBackgroundCategories, .animal = nullptr, .categoryTagBase = 9000, .startCategory = -100,
     .background = "cat_xzt_bgt_bgt_1.png", .recordBackground = true, .frame = "cat_ui_kbg.png",
     .popup = PopupKind::Modal, .done = kCatDone, .shadow = kCatShadow},
}};

// The button codes are those in kCatParts.bodyTypes, where the chosen one selects the row; an
// unmatched code takes the last row. The picture's anchor (0, 1) at point (0, 1) pins its top-left
// corner to the top left of the design. The pop-up closes on a choice and has close pictures,
// matching the modal kind in both stages.
inline constexpr AnimalDesign kCat{
    .type = GameTypeCat,
    .name = "cat",
    .start = {.normal = "sy_syic1.png", .pressed = "sy_syic1_1.png"},
    .select = {
        .background = "cat_ui_xzbg.png",
        .showBanner = true,
        .picture = "cat_ui_cat.png",
        .pictureAnchorX = 0,
        .pictureAnchorY = 1,
        .pictureFx = 0,
        .pictureFy = 1,
        .pictureBelowButtons = false,
        .buttons = {{{BodyType1, "cat_ui_xmst1_1.png", "cat_ui_xmst1_2.png", 0.16, 0.28},
                     {BodyType2, "cat_ui_xmst2_1.png", "cat_ui_xmst2_2.png", 0.34, 0.70},
                     {BodyType3, "cat_ui_xmst3_1.png", "cat_ui_xmst3_2.png", 0.60, 0.43},
                     {BodyType4, "cat_ui_xmst4_1.png", "cat_ui_xmst4_2.png", 0.85, 0.70}}},
    },
    .parts = &kCatParts,
    .dressUp = kCatDressUp,
    .popup = {.closeNormal = "cat_ui_button_gb.png", .closeSelected = "cat_ui_button_gb1.png",
              .leftNormal = "cat_ui_button_left.png", .leftSelected = "cat_ui_button_left1.png",
              .rightNormal = "cat_ui_button_right.png", .rightSelected = "cat_ui_button_right1.png",
              .arrowsY = 20, .arrowGap = 150, .closesOnChoice = true},
    .display = {.animal = GameTypeCat, .bodyFx = 0.5, .bodyFy = 0.5, .shadow = "cat_ui_yyt.png", .shadowFx = 0.5, .shadowFy = 0.14},
};

} // namespace design
