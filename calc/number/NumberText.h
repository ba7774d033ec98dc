#pragma once

// The number texts and conversions in one include: the integer texts, the number parse, the
// fixed-decimal texts and the integer conversions, each declared in its own header.
#include "calc/number/FixedText.h"
#include "calc/number/IntegerConversions.h"
#include "calc/number/IntegerText.h"
#include "calc/number/ParseNumberText.h"
