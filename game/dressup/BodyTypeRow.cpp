/*
 * Finds a body-type row by number, falling back on the last.
 */
#include "dressup/BodyTypeRow.h"

const BodyTypeRow& bodyTypeFor(std::span<const BodyTypeRow> rows, int eachType)
{
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].eachType == eachType) return rows[i];
    // Unlisted types end here too, so the span needs at least one row.
    return rows.back();
}
