#include "app/FormSlivra.h"

// The click handlers of the hidden save and load buttons. They are filled in with the table
// file support.

namespace slivra {

void FormSlivra::Button_SaveTableClick() {}

void FormSlivra::Button_LoadTableClick() {}

}  // namespace slivra
