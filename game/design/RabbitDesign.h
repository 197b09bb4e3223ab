// The rabbit: one dress-up stage with an arc of category buttons and a
// docked pop-up.
#pragma once

#include "design/AnimalDesign.h"

namespace design {

using enum PartSlot;

// Constant tables describe the rabbit to the scenes. kRabbit is the entry point: its selection
// part offers the four body types, whose codes select a row of kRabbitParts, and its single stage
// joins those parts to the category buttons. Parts are placed by their top-left corner in the
// body's coordinates, so the accessories' x of -50 starts them 50 points left of the body's
// origin. Their z of 5 puts them over the coat at 4 and under the head at 6. The body category has
// no prefixes of its own and uses those of the body type's row.
inline constexpr AnimalParts kRabbitParts{
    .bodyTypes = {{
        {BodyType1, "rabbit_xzt_msh_msh1_1.png", "rabbit_xzt_msq_msq1_1.png", "rabbit_xzt_tkt_tkt_1.png", "rabbit_xzt_msh_msh1_", "rabbit_sl_mst_mst1_", "rabbit_xzt_msq_msq1_"},
        {BodyType2, "rabbit_xzt_msh_msh2_1.png", "rabbit_xzt_msq_msq2_1.png", "rabbit_xzt_tkt_tkt_4.png", "rabbit_xzt_msh_msh2_", "rabbit_sl_mst_mst2_", "rabbit_xzt_msq_msq2_"},
        {BodyType3, "rabbit_xzt_msh_msh3_1.png", "rabbit_xzt_msq_msq3_1.png", "rabbit_xzt_tkt_tkt_8.png", "rabbit_xzt_msh_msh3_", "rabbit_sl_mst_mst3_", "rabbit_xzt_msq_msq3_"},
        {BodyType4, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_xzt_msh_msh4_", "rabbit_sl_mst_mst4_", "rabbit_xzt_msq_msq4_"},
    }},
    .head = {0, 309, 6},
    .eye = {66, 225, 7},
    .coat = {33, 170, 4},
    .headwear = {27, 288, 8},
    .accessories = {-50, 120, 5},
};

// Buttons 70001 + c, in an arc at the top right.
inline constexpr std::array<CategoryRow, 6> kRabbitCategories{{
    {.slot = Background, .bigPrefix = "rabbit_xzt_bjt_bjt_", .smallPrefix = "rabbit_sl_bjt_bjt_", .count = 2, .normal = "rabbit_ui_button_bjt.png", .pressed = "rabbit_ui_button_bjt1.png", .fx = 0.5, .fy = 0.79},
    {.slot = BodyAndHead, .count = 2, .normal = "rabbit_ui_button_mst.png", .pressed = "rabbit_ui_button_mst1.png", .fx = 0.59, .fy = 0.87},
    {.slot = Eyes, .bigPrefix = "rabbit_xzt_tkt_tkt_", .smallPrefix = "rabbit_sl_tkt_tkt_", .count = 12, .normal = "rabbit_ui_button_tkt.png", .pressed = "rabbit_ui_button_tkt1.png", .fx = 0.695, .fy = 0.885},
    {.slot = Coat, .bigPrefix = "rabbit_xzt_yft_yft_", .smallPrefix = "rabbit_sl_yft_yft_", .count = 11, .normal = "rabbit_ui_button_yft.png", .pressed = "rabbit_ui_button_yft1.png", .fx = 0.79, .fy = 0.86},
    {.slot = Headwear, .bigPrefix = "rabbit_xzt_pst_pst_", .smallPrefix = "rabbit_sl_pst_pst_", .count = 11, .normal = "rabbit_ui_button_pst.png", .pressed = "rabbit_ui_button_pst1.png", .fx = 0.87, .fy = 0.76},
    {.slot = Accessories, .bigPrefix = "rabbit_xzt_ylt_ylt_", .smallPrefix = "rabbit_sl_ylt_ylt_", .count = 11, .normal = "rabbit_ui_button_ylt.png", .pressed = "rabbit_ui_button_ylt1.png", .fx = 0.9, .fy = 0.63},
}};

inline constexpr std::array<DressUpDesign, 1> kRabbitDressUp{{
    {.categories = kRabbitCategories, .animal = &kRabbitParts, .categoryTagBase = 70001, .startCategory = 0,
     .background = "rabbit_xzt_bjt_bjt_0.png", .recordBackground = true, .frame = "rabbit_ui_kbg.png",
     .popup = PopupKind::Docked,
     .done = {.normal = "rabbit_ui_button_done.png", .pressed = "rabbit_ui_button_done1.png", .at = {0.83, 0.28}, .z = 2},
     .animalAt = {0.24, 0.5}, .shadow = {.file = "rabbit_ui_yyt_1.png", .at = {0.21, 0.15}},
     .dockAt = {0.69, 0.55}, .redockAt = {0.685, 0.55}},
}};

// The tapped body-type button nudges aside and back, by chosen index.
inline constexpr std::array<Nudge, 4> kRabbitNudges{{
    {.nudge = {0.10, 0.36}, .home = {0.12, 0.36}},
    {.nudge = {0.34, 0.47}, .home = {0.34, 0.45}},
    {.nudge = {0.61, 0.47}, .home = {0.60, 0.45}},
    {.nudge = {0.87, 0.40}, .home = {0.85, 0.40}},
}};

// Each home in kRabbitNudges equals the centre of the button at the same index, so edit the two
// together, or a tapped button comes to rest away from where it was laid out. The first button,
// for example, sits at x 0.12 and is nudged to 0.10, which is 9.6 points left and back. The
// picture's anchor (0.5, 1) at point (0.5, 1) centres it on the top edge, beneath the buttons.
inline constexpr AnimalDesign kRabbit{
    .type = GameTypeRabbit,
    .name = "rabbit",
    .start = {.normal = "sy_syic4.png", .pressed = "sy_syic4_1.png"},
    .select = {
        .background = "rabbit_ui_kjbg.png",
        .showBanner = false,
        .picture = "rabbit_ui_kj_yw.png",
        .pictureAnchorX = 0.5f,
        .pictureAnchorY = 1,
        .pictureFx = 0.5,
        .pictureFy = 1,
        .pictureBelowButtons = true,
        // One picture per body type: it does not change when pressed.
        .buttons = {{{BodyType1, "rabbit_ui_tz1.png", "rabbit_ui_tz1.png", 0.12, 0.36},
                     {BodyType2, "rabbit_ui_tz3.png", "rabbit_ui_tz3.png", 0.34, 0.45},
                     {BodyType3, "rabbit_ui_tz5.png", "rabbit_ui_tz5.png", 0.60, 0.45},
                     {BodyType4, "rabbit_ui_tz7.png", "rabbit_ui_tz7.png", 0.85, 0.40}}},
        .nudges = kRabbitNudges,
    },
    .parts = &kRabbitParts,
    .dressUp = kRabbitDressUp,
    .popup = {.leftNormal = "rabbit_ui_button_left.png", .leftSelected = "rabbit_ui_button_left1.png",
              .rightNormal = "rabbit_ui_button_right.png", .rightSelected = "rabbit_ui_button_right1.png",
              .arrowsY = 90, .arrowGap = 150, .closesOnChoice = false},
    .display = {.animal = GameTypeRabbit, .bodyFx = 0.5, .bodyFy = 0.5, .shadow = "rabbit_ui_yyt_1.png", .shadowFx = 0.51, .shadowFy = 0.16},
};

} // namespace design
