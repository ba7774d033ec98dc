#pragma once

#include <string>
#include <vector>

namespace slivra {

// The pictures the program carries: the diagrams' background and the maker's logo (JPEG), the
// envelope (GIF) and the icons (PNG). JPEG and GIF are read by Qt's image format plug-ins,
// which an installation may lack; without them the diagrams, the cutting sheet and the contact
// area would come out blank with no word said, so start-up checks them first.

// One line per picture that does not load, naming it and the reason; empty when all load.
//   UnreadablePictures() -> {} with the plug-ins in place
//   UnreadablePictures() -> {":/slivra/background.jpg: Unsupported image format", ...} without
std::vector<std::string> UnreadablePictures();

// The message to show for those lines: what failed and what is missing, without a final
// full stop (the error dialog's text adds it).
std::string UnreadablePicturesMessage(const std::vector<std::string>& unreadable);

// Throws Exception with UnreadablePicturesMessage when any picture does not load.
void CheckPicturesLoad();

}  // namespace slivra
