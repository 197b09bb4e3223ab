// The bear: one dress-up stage with category buttons and modal pop-ups.
#pragma once

#include "design/AnimalDesign.h"

namespace design {

using enum PartSlot;

// The fourth row also serves any unknown body type, because bodyTypeFor() falls back to the last
// one. Body and head start with picture 1 of the row's own prefixes, the eyes with picture 1, 4, 8
// or 10 of the eye category. The body category below names no prefixes and counts 3, so each of a
// row's three prefixes needs pictures 1 to 3. The z values stack coat 4, accessories 5, head 6,
// eyes 7 and headwear 8, so headwear covers the rest.
inline constexpr AnimalParts kBearParts{
    .bodyTypes = {{
        {BodyType1, "bear_xzt_msh_msh1_1.png", "bear_xzt_msq_msq1_1.png", "bear_xzt_tkt_tkt_1.png", "bear_xzt_msh_msh1_", "bear_sl_mst_mst1_", "bear_xzt_msq_msq1_"},
        {BodyType2, "bear_xzt_msh_msh2_1.png", "bear_xzt_msq_msq2_1.png", "bear_xzt_tkt_tkt_4.png", "bear_xzt_msh_msh2_", "bear_sl_mst_mst2_", "bear_xzt_msq_msq2_"},
        {BodyType3, "bear_xzt_msh_msh3_1.png", "bear_xzt_msq_msq3_1.png", "bear_xzt_tkt_tkt_8.png", "bear_xzt_msh_msh3_", "bear_sl_mst_mst3_", "bear_xzt_msq_msq3_"},
        {BodyType4, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_xzt_msh_msh4_", "bear_sl_mst_mst4_", "bear_xzt_msq_msq4_"},
    }},
    .head = {22, 299, 6},
    .eye = {54, 229, 7},
    .coat = {5, 305, 4},
    .headwear = {33, 320, 8},
    .accessories = {0, 144, 5},
};

// Buttons 70001 + c.
inline constexpr std::array<CategoryRow, 6> kBearCategories{{
    {.slot = BodyAndHead, .count = 3, .normal = "bear_ui_button_mst.png", .pressed = "bear_ui_button_mst1.png", .fx = 0.48, .fy = 0.77},
    {.slot = Eyes, .bigPrefix = "bear_xzt_tkt_tkt_", .smallPrefix = "bear_sl_tkt_tkt_", .count = 10, .normal = "bear_ui_button_tkt.png", .pressed = "bear_ui_button_tkt1.png", .fx = 0.665, .fy = 0.81},
    {.slot = Coat, .bigPrefix = "bear_xzt_yst_yst_", .smallPrefix = "bear_sl_yst_yst_", .count = 10, .normal = "bear_ui_button_yst.png", .pressed = "bear_ui_button_yst1.png", .fx = 0.845, .fy = 0.77},
    {.slot = Headwear, .bigPrefix = "bear_xzt_tst_tst_", .smallPrefix = "bear_sl_tst_tst_", .count = 10, .normal = "bear_ui_button_tst.png", .pressed = "bear_ui_button_tst1.png", .fx = 0.49, .fy = 0.5},
    {.slot = Accessories, .bigPrefix = "bear_xzt_ylt_ylt_", .smallPrefix = "bear_sl_ylt_ylt_", .count = 10, .normal = "bear_ui_button_ylt.png", .pressed = "bear_ui_button_ylt1.png", .fx = 0.675, .fy = 0.47},
    {.slot = Background, .bigPrefix = "bear_xzt_bgt_bgt_", .smallPrefix = "bear_sl_bgt_bgt_", .count = 3, .normal = "bear_ui_button_bgt.png", .pressed = "bear_ui_button_bgt1.png", .fx = 0.85, .fy = 0.5},
}};

// The six categories get the tags 70001 to 70006, in array order. The start category -100 lies
// outside the indices 0 to 5, so it matches no category before the first choice. The first
// background is picture 1 of the background category, so the recorded one is also among the items
// on offer. The docking points and the entertainment rows keep their empty defaults: the pop-up is
// modal and no category has the entertainment slot.
inline constexpr std::array<DressUpDesign, 1> kBearDressUp{{
    {.categories = kBearCategories, .animal = &kBearParts, .categoryTagBase = 70001, .startCategory = -100,
     .background = "bear_xzt_bgt_bgt_1.png", .recordBackground = true, .frame = "bear_ui_kbg.png",
     .popup = PopupKind::Modal,
     .done = {.normal = "bear_ui_button_done.png", .pressed = "bear_ui_button_done1.png", .at = {0.63, 0.28}, .z = -2},
     .animalAt = {0.28, 0.5}, .shadow = {.file = "bear_ui_yyt.png", .at = {0.25, 0.14}}},
}};

// The initialisers must follow the member order of AnimalDesign, and `type` must match the bear's
// place in kAnimals, which a static_assert there checks. The selection scene sets no animal
// picture and no nudges, so both stay off. `parts` points at the same table as the dress-up stage,
// so a changed placement reaches both. The body's position is separate for each scene: x is 0.28 x
// 480 = 134.4 when dressing up and 0.54 x 480 = 259.2 on display.
inline constexpr AnimalDesign kBear{
    .type = GameTypeBear,
    .name = "bear",
    .start = {.normal = "sy_syic3.png", .pressed = "sy_syic3_1.png"},
    .select = {
        .background = "bear_ui_xzbg.png",
        .showBanner = true,
        .buttons = {{{BodyType1, "bear_ui_xmst1_1.png", "bear_ui_xmst1_2.png", 0.16, 0.80},
                     {BodyType2, "bear_ui_xmst2_1.png", "bear_ui_xmst2_2.png", 0.60, 0.80},
                     {BodyType3, "bear_ui_xmst3_1.png", "bear_ui_xmst3_2.png", 0.34, 0.46},
                     {BodyType4, "bear_ui_xmst4_1.png", "bear_ui_xmst4_2.png", 0.85, 0.46}}},
    },
    .parts = &kBearParts,
    .dressUp = kBearDressUp,
    .popup = {.closeNormal = "bear_ui_button_gb.png", .closeSelected = "bear_ui_button_gb1.png",
              .leftNormal = "bear_ui_button_left.png", .leftSelected = "bear_ui_button_left1.png",
              .rightNormal = "bear_ui_button_right.png", .rightSelected = "bear_ui_button_right1.png",
              .arrowsY = 20, .arrowGap = 150, .closesOnChoice = true},
    .display = {.animal = GameTypeBear, .bodyFx = 0.54, .bodyFy = 0.5, .shadow = "bear_ui_yyt.png", .shadowFx = 0.5, .shadowFy = 0.15},
};

} // namespace design
