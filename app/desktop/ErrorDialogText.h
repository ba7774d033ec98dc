#pragma once

#include <exception>
#include <string>

namespace slivra {

// The text of the default error dialog: the message, with a full stop appended unless the
// message is empty or its last character is ordered at or below "." (byte value; the first
// byte of a multi-byte character decides).
//   "File not found" -> "File not found."
//   "Done."          -> "Done."
std::string ErrorDialogText(const std::exception& error);
std::string ErrorDialogText(const std::string& message);

}  // namespace slivra
