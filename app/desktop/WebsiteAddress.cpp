/*
 * Returns the address the build supplies as the SLIVRA_WEBSITE_URL macro.
 */
#include "app/desktop/WebsiteAddress.h"

namespace slivra {

std::string WebsiteAddress() { return SLIVRA_WEBSITE_URL; }

}  // namespace slivra
