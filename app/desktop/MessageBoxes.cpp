/*
 * Turns a MessageBoxRequest into a modal QMessageBox and the pressed button back into an Answer.
 * Each button set has its own branch that sets the buttons before naming the default and escape
 * ones, then blocks in exec. No state is kept between calls.
 */
#include "app/desktop/MessageBoxes.h"

#include <QMessageBox>

namespace slivra {
namespace {

using Answer = MessageBoxRequest::Answer;

// Stop leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
QMessageBox::Icon ToQt(MessageBoxRequest::Icon icon) {
    switch (icon) {
        case MessageBoxRequest::Icon::Question:
            return QMessageBox::Question;
        case MessageBoxRequest::Icon::Information:
            return QMessageBox::Information;
        case MessageBoxRequest::Icon::Stop:
            break;
    }
    return QMessageBox::Critical;
}

class QtMessageBoxes : public MessageBoxes {
  public:
    Answer Show(QWidget* owner, const MessageBoxRequest& request) override {
        QMessageBox box(ToQt(request.BoxIcon), QString::fromStdString(request.Caption),
                        QString::fromStdString(request.Text), QMessageBox::NoButton, owner);
        // Without this Qt guesses the format, and a text that looks like markup would be rendered
        // as rich text.
        box.setTextFormat(Qt::PlainText);
        if (request.BoxButtons == MessageBoxRequest::Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(request.DefaultButton == Answer::Yes ? QMessageBox::Yes
                                                                      : QMessageBox::No);
            // Escape or closing the window counts as this button, so a dismissed box answers No.
            box.setEscapeButton(QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
        }
        if (request.BoxButtons == MessageBoxRequest::Buttons::YesNoCancel) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // A default that is neither Yes nor No, the request's initial Ok included, falls to
            // Cancel.
            box.setDefaultButton(request.DefaultButton == Answer::Yes  ? QMessageBox::Yes
                                 : request.DefaultButton == Answer::No ? QMessageBox::No
                                                                       : QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            const int chosen = box.exec();
            // Whatever is neither Yes nor No becomes Cancel, a dismissed box included.
            return chosen == QMessageBox::Yes  ? Answer::Yes
                   : chosen == QMessageBox::No ? Answer::No
                                               : Answer::Cancel;
        }
        // With a single button there is nothing to tell apart, so DefaultButton and the result of
        // exec are not read.
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
};

}  // namespace

std::shared_ptr<MessageBoxes> DesktopMessageBoxes() { return std::make_shared<QtMessageBoxes>(); }

}  // namespace slivra
