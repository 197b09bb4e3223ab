// The part tables of the five dress-up scenes, written once.
//
// Per animal: the body types (start pictures and the body category's
// prefixes), the categories (what a choice changes, picture prefixes, item
// count, the category button and its centre) and where each part sits on the
// body. Plain constexpr data with no engine types, so that the artwork
// generator paints exactly the files the scenes ask for.
//
// Contents:
//   PartSlot, BodyTypeRow, CategoryRow, PartPlacement, AnimalParts   row types
//   bodyTypeFor                                                     body-type lookup
//   kCat..., kDog..., kBear..., kRabbit...                          the tables
#pragma once

#include "design/GameTypes.h"

#include <array>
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
    const char* bigPrefix;   // full pictures; null: the body type's prefixes
    const char* smallPrefix; // thumbnails; null: the body type's prefixes
    int count;
    const char* normal;      // category button pictures; null: no button
    const char* pressed;
    double fx;               // button centre as fractions of 480 x 320
    double fy;
    const char* title;       // the title plate's text (the dog's ring)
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

using enum PartSlot;

// ---- Cat (first stage and background stage) -------------------------------

inline constexpr AnimalParts kCatParts{
    {{
        {BodyType1, "cat_xzt_msh_msh1_1.png", "cat_xzt_msq_msq1_1.png", "cat_xzt_tkt_tkt_1.png", "cat_xzt_msh_msh1_", "cat_sl_mst_mst1_", "cat_xzt_msq_msq1_"},
        {BodyType2, "cat_xzt_msh_msh2_1.png", "cat_xzt_msq_msq2_1.png", "cat_xzt_tkt_tkt_9.png", "cat_xzt_msh_msh2_", "cat_sl_mst_mst2_", "cat_xzt_msq_msq2_"},
        {BodyType3, "cat_xzt_msh_msh3_1.png", "cat_xzt_msq_msq3_1.png", "cat_xzt_tkt_tkt_19.png", "cat_xzt_msh_msh3_", "cat_sl_mst_mst3_", "cat_xzt_msq_msq3_"},
        {BodyType4, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png", "cat_xzt_msh_msh4_", "cat_sl_mst_mst4_", "cat_xzt_msq_msq4_"},
    }},
    {3, 313, 6},   // head
    {38, 235, 7},  // eyes
    {3, 179, 4},   // coat
    {21, 320, 8},  // headwear
    {55, 198, 5},  // accessories
};

// The cat's mouth: a child of the body tagged 8000.
inline constexpr PartPlacement kCatMouth{73, 192, 10};

// Buttons 70001 + c. The "tst" button opens the "pst" records (accessories)
// and the "pst" button the "tst" records (headwear); the sixth category has
// no button on this scene.
inline constexpr std::array<CategoryRow, 6> kCatCategories{{
    {BodyAndHead, nullptr, nullptr, 6, "cat_ui_button_mst.png", "cat_ui_button_mst1.png", 0.46, 0.79, nullptr},
    {Eyes, "cat_xzt_tkt_tkt_", "cat_sl_tkt_tkt_", 30, "cat_ui_button_tkt.png", "cat_ui_button_tkt1.png", 0.645, 0.79, nullptr},
    {Coat, "cat_xzt_yst_yst_", "cat_sl_yst_yst_", 16, "cat_ui_button_yst.png", "cat_ui_button_yst1.png", 0.825, 0.79, nullptr},
    {Accessories, "cat_xzt_pst_pst_", "cat_sl_pst_pst_", 16, "cat_ui_button_tst.png", "cat_ui_button_tst1.png", 0.55, 0.5, nullptr},
    {Headwear, "cat_xzt_tst_tst_", "cat_sl_tst_tst_", 16, "cat_ui_button_pst.png", "cat_ui_button_pst1.png", 0.75, 0.5, nullptr},
    {None, "cat_xzt_ylt_ylt_", "cat_sl_ylt_ylt_", 14, nullptr, nullptr, 0, 0, nullptr},
}};

// The background stage: buttons 9000 + c.
inline constexpr std::array<CategoryRow, 2> kCatBackgroundCategories{{
    {Entertainment, "cat_xzt_ylt_ylt_", "cat_sl_ylt_ylt_", 14, "cat_ui_button_ylt.png", "cat_ui_button_ylt1.png", 0.46, 0.7, nullptr},
    {Background, "cat_xzt_bgt_bgt_", "cat_sl_bgt_bgt_", 4, "cat_ui_button_bgt.png", "cat_ui_button_bgt1.png", 0.7, 0.7, nullptr},
}};

// ---- Dog ----------------------------------------------------------------------

inline constexpr AnimalParts kDogParts{
    {{
        {BodyType1, "dog_zs_rm_st1_1.png", "dog_zs_rm_tb1_1.png", "dog_zs_yj_yj_1.png", "dog_zs_rm_st1_", "dog_sl_rm_td_", "dog_zs_rm_tb1_"},
        {BodyType2, "dog_zs_rm_st2_1.png", "dog_zs_rm_tb2_1.png", "dog_zs_yj_yj_4.png", "dog_zs_rm_st2_", "dog_sl_rm_lc_", "dog_zs_rm_tb2_"},
        {BodyType3, "dog_zs_rm_st3_1.png", "dog_zs_rm_tb3_1.png", "dog_zs_yj_yj_8.png", "dog_zs_rm_st3_", "dog_sl_rm_xnr_", "dog_zs_rm_tb3_"},
        {BodyType4, "dog_zs_rm_st4_1.png", "dog_zs_rm_tb4_1.png", "dog_zs_yj_yj_10.png", "dog_zs_rm_st4_", "dog_sl_rm_hsq_", "dog_zs_rm_tb4_"},
    }},
    {30, 252, 6},  // head
    {75, 198, 7},  // eyes
    {11, 172, 4},  // clothing
    {30, 270, 8},  // jewelry
    {50, 180, 5},  // scarf
};

// The ring of the title plate; no category buttons.
inline constexpr std::array<CategoryRow, 7> kDogCategories{{
    {Eyes, "dog_zs_yj_yj_", "dog_sl_yj_yj_", 30, nullptr, nullptr, 0, 0, "Eyes"},
    {BodyAndHead, nullptr, nullptr, 4, nullptr, nullptr, 0, 0, "Dye hair"},
    {Accessories, "dog_zs_gs_gs_", "dog_sl_gs_gs_", 30, nullptr, nullptr, 0, 0, "Scarf"},
    {Headwear, "dog_zs_ss_ss_", "dog_sl_ss_ss_", 30, nullptr, nullptr, 0, 0, "Jewelry"},
    {Entertainment, "dog_zs_yl_yl_", "dog_sl_yl_yl_", 30, nullptr, nullptr, 0, 0, "Entertainment"},
    {Coat, "dog_zs_ys_ys_", "dog_sl_ys_ys_", 30, nullptr, nullptr, 0, 0, "Clothing"},
    {Background, "dog_zs_bj_bj_", "dog_sl_bj_bj_", 3, nullptr, nullptr, 0, 0, "Background"},
}};

// ---- Bear ---------------------------------------------------------------------

inline constexpr AnimalParts kBearParts{
    {{
        {BodyType1, "bear_xzt_msh_msh1_1.png", "bear_xzt_msq_msq1_1.png", "bear_xzt_tkt_tkt_1.png", "bear_xzt_msh_msh1_", "bear_sl_mst_mst1_", "bear_xzt_msq_msq1_"},
        {BodyType2, "bear_xzt_msh_msh2_1.png", "bear_xzt_msq_msq2_1.png", "bear_xzt_tkt_tkt_4.png", "bear_xzt_msh_msh2_", "bear_sl_mst_mst2_", "bear_xzt_msq_msq2_"},
        {BodyType3, "bear_xzt_msh_msh3_1.png", "bear_xzt_msq_msq3_1.png", "bear_xzt_tkt_tkt_8.png", "bear_xzt_msh_msh3_", "bear_sl_mst_mst3_", "bear_xzt_msq_msq3_"},
        {BodyType4, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_xzt_msh_msh4_", "bear_sl_mst_mst4_", "bear_xzt_msq_msq4_"},
    }},
    {22, 299, 6},  // head
    {54, 229, 7},  // eyes
    {5, 305, 4},   // coat
    {33, 320, 8},  // headwear
    {0, 144, 5},   // accessories
};

// Buttons 70001 + c.
inline constexpr std::array<CategoryRow, 6> kBearCategories{{
    {BodyAndHead, nullptr, nullptr, 3, "bear_ui_button_mst.png", "bear_ui_button_mst1.png", 0.48, 0.77, nullptr},
    {Eyes, "bear_xzt_tkt_tkt_", "bear_sl_tkt_tkt_", 10, "bear_ui_button_tkt.png", "bear_ui_button_tkt1.png", 0.665, 0.81, nullptr},
    {Coat, "bear_xzt_yst_yst_", "bear_sl_yst_yst_", 10, "bear_ui_button_yst.png", "bear_ui_button_yst1.png", 0.845, 0.77, nullptr},
    {Headwear, "bear_xzt_tst_tst_", "bear_sl_tst_tst_", 10, "bear_ui_button_tst.png", "bear_ui_button_tst1.png", 0.49, 0.5, nullptr},
    {Accessories, "bear_xzt_ylt_ylt_", "bear_sl_ylt_ylt_", 10, "bear_ui_button_ylt.png", "bear_ui_button_ylt1.png", 0.675, 0.47, nullptr},
    {Background, "bear_xzt_bgt_bgt_", "bear_sl_bgt_bgt_", 3, "bear_ui_button_bgt.png", "bear_ui_button_bgt1.png", 0.85, 0.5, nullptr},
}};

// ---- Rabbit -------------------------------------------------------------------

inline constexpr AnimalParts kRabbitParts{
    {{
        {BodyType1, "rabbit_xzt_msh_msh1_1.png", "rabbit_xzt_msq_msq1_1.png", "rabbit_xzt_tkt_tkt_1.png", "rabbit_xzt_msh_msh1_", "rabbit_sl_mst_mst1_", "rabbit_xzt_msq_msq1_"},
        {BodyType2, "rabbit_xzt_msh_msh2_1.png", "rabbit_xzt_msq_msq2_1.png", "rabbit_xzt_tkt_tkt_4.png", "rabbit_xzt_msh_msh2_", "rabbit_sl_mst_mst2_", "rabbit_xzt_msq_msq2_"},
        {BodyType3, "rabbit_xzt_msh_msh3_1.png", "rabbit_xzt_msq_msq3_1.png", "rabbit_xzt_tkt_tkt_8.png", "rabbit_xzt_msh_msh3_", "rabbit_sl_mst_mst3_", "rabbit_xzt_msq_msq3_"},
        {BodyType4, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_xzt_msh_msh4_", "rabbit_sl_mst_mst4_", "rabbit_xzt_msq_msq4_"},
    }},
    {0, 309, 6},    // head
    {66, 225, 7},   // eyes
    {33, 170, 4},   // coat
    {27, 288, 8},   // headwear
    {-50, 120, 5},  // accessories
};

// Buttons 70001 + c, in an arc at the top right.
inline constexpr std::array<CategoryRow, 6> kRabbitCategories{{
    {Background, "rabbit_xzt_bjt_bjt_", "rabbit_sl_bjt_bjt_", 2, "rabbit_ui_button_bjt.png", "rabbit_ui_button_bjt1.png", 0.5, 0.79, nullptr},
    {BodyAndHead, nullptr, nullptr, 2, "rabbit_ui_button_mst.png", "rabbit_ui_button_mst1.png", 0.59, 0.87, nullptr},
    {Eyes, "rabbit_xzt_tkt_tkt_", "rabbit_sl_tkt_tkt_", 12, "rabbit_ui_button_tkt.png", "rabbit_ui_button_tkt1.png", 0.695, 0.885, nullptr},
    {Coat, "rabbit_xzt_yft_yft_", "rabbit_sl_yft_yft_", 11, "rabbit_ui_button_yft.png", "rabbit_ui_button_yft1.png", 0.79, 0.86, nullptr},
    {Headwear, "rabbit_xzt_pst_pst_", "rabbit_sl_pst_pst_", 11, "rabbit_ui_button_pst.png", "rabbit_ui_button_pst1.png", 0.87, 0.76, nullptr},
    {Accessories, "rabbit_xzt_ylt_ylt_", "rabbit_sl_ylt_ylt_", 11, "rabbit_ui_button_ylt.png", "rabbit_ui_button_ylt1.png", 0.9, 0.63, nullptr},
}};

} // namespace design
