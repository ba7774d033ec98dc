#pragma once

#include <string>

namespace slivra {

// The maker's website that the brand logo and its label open, fixed when the program is built.
//   WebsiteAddress() -> "https://www.example.com/" unless the build names another
std::string WebsiteAddress();

}  // namespace slivra
