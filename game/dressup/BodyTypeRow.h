// One body type's start pictures and its body-and-head picture prefixes.
#pragma once

#include <span>

// A row of a scene's constexpr body-type table (the strings are literals).
struct BodyTypeRow {
    int eachType;            // the BodyType chosen on the selection scene
    const char* body;        // start pictures of body, head and eyes
    const char* head;
    const char* eye;
    const char* bigPrefix;   // the body category's pictures
    const char* smallPrefix;
    const char* headPrefix;  // the head that goes with body picture n
};

// The row of `eachType` among all rows but the last; any other value takes
// the last row. `rows` must not be empty.
const BodyTypeRow& bodyTypeFor(std::span<const BodyTypeRow> rows, int eachType);
