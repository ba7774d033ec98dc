#pragma once

#include <string_view>

#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra::test {

// What loading a table file's bytes does to a window, worked out from the file's rules alone,
// without the loader's code: lines end at LF with every CR dropped, each line is decoded on its
// own by Qt's code page 936 converter; columns 1 to 8 of rows 1 to 5 are cleared; the master
// line's text before its first comma is the weight and the rest the width (no comma: both
// stay), an empty or "0" one gets its start value; each further line is a row whose text before
// the first comma is the width (an empty or "0" one becomes the default width) and the rest the
// weight, counted with the weight read leniently and then, in this order, the master width, the
// master weight and the width read strictly. Only the first five rows are kept. The first count
// that fails throws its error, with what was written before it left in the window. A file of
// more than 64 MiB is refused (EInOutError 223) before anything is touched.
void ModelLoad(MemoryTableWindow& window, std::string_view bytes);

}  // namespace slivra::test
