#include <QLineEdit>

#include "app/input/InputRules.h"
#include "app/window/FormSlivra.h"

// The key and exit handlers of the master coil boxes and the grid, over the input rules.

namespace slivra {

void FormSlivra::Edit_WeightKeyPress(QLineEdit* /*sender*/, char& key) { EditBoxKeyRule(key); }

void FormSlivra::StringGrid1KeyPress(char& key) { GridKeyRule(*m_state, key); }

void FormSlivra::Edit_WeightExit(QLineEdit* sender) {
    const std::string text = sender->text().toStdString();
    const std::string onExit = EditBoxTextOnExit(text);
    if (onExit != text) {
        sender->setText(QString::fromStdString(onExit));
    }
}

}  // namespace slivra
