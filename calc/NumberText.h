#pragma once

// The number texts and conversions in one include: the integer texts, the number parse, the
// fixed-decimal texts and the integer conversions, each declared in its own header.
#include "calc/FixedText.h"
#include "calc/IntegerConversions.h"
#include "calc/IntegerText.h"
#include "calc/ParseNumberText.h"
