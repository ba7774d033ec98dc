#pragma once

#include <memory>
#include <string>

class QWidget;

namespace slivra {

// One application message box: its text, caption, icon and buttons, the way the window asks
// for them. Texts are UTF-8.
struct MessageBoxRequest {
    enum class Icon { Stop, Question, Information };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    std::string Text;
    std::string Caption;
    Icon BoxIcon = Icon::Stop;
    Buttons BoxButtons = Buttons::Ok;
    Answer DefaultButton = Answer::Ok;

    bool operator==(const MessageBoxRequest&) const = default;
};

// Shows modal message boxes. The window asks through this so that tests can answer in place
// of the user.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;

    // Shows the box owned by owner and returns the button the user chose (a box closed
    // without a choice answers No for Yes/No, Cancel for Yes/No/Cancel and Ok for Ok).
    virtual MessageBoxRequest::Answer Show(QWidget* owner, const MessageBoxRequest& request) = 0;
};

// The real boxes (QMessageBox).
std::shared_ptr<MessageBoxes> DesktopMessageBoxes();

}  // namespace slivra
