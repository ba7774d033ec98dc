#include "app/FormSlivra.h"

// The key and exit handlers of the master coil boxes and the grid. They are filled in with
// the input rules; until then every key is taken as typed and leaving a box changes nothing.

namespace slivra {

void FormSlivra::Edit_WeightKeyPress(QLineEdit* /*sender*/, char& /*key*/) {}

void FormSlivra::StringGrid1KeyPress(char& /*key*/) {}

void FormSlivra::Edit_WeightExit(QLineEdit* /*sender*/) {}

}  // namespace slivra
