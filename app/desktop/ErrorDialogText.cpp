#include "app/desktop/ErrorDialogText.h"

#include "calc/number/Errors.h"
#include "calc/number/TextOps.h"

namespace slivra {

std::string ErrorDialogText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return ErrorDialogText(own->Message());
    }
    return ErrorDialogText(error.what());
}

std::string ErrorDialogText(const std::string& message) {
    if (message.empty()) {
        return message;
    }
    // Every byte of a multi-byte character lies above '.', so a message that ends in a
    // Chinese character always gets its full stop.
    const auto first =
        static_cast<unsigned char>(message[message.size() - LastCharLength(message)]);
    return first > '.' ? message + "." : message;
}

}  // namespace slivra
