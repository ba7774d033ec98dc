#pragma once

class QCoreApplication;

namespace slivra {

// Loads Qt's own Simplified Chinese texts (standard buttons, file dialogs, the edit boxes'
// context menus) from the program's folder, or else from Qt's translations folder, and
// installs them in the application, so that they match the window's Chinese. The program's own
// texts are its Language's.
//   LoadQtChineseTranslation(app) -> true, and then a Yes button reads "是(&Y)"
// Returns false and changes nothing when the translation is not installed; Qt's English
// texts then stay.
bool LoadQtChineseTranslation(QCoreApplication& application);

// Removes what LoadQtChineseTranslation installed, if anything: Qt's texts read in English.
void UnloadQtChineseTranslation(QCoreApplication& application);

}  // namespace slivra
