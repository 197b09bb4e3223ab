// The body-type rows of the part tables, under the names the scenes use.
#pragma once

#include "design/PartTables.h"

using design::BodyTypeRow;
using design::bodyTypeFor;
