#pragma once

namespace slivra {

// The application's title: the task bar text and the caption of every message box.
inline constexpr const char* kApplicationTitle = "Slivra";

}  // namespace slivra
