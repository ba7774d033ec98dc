#pragma once

#include <QColor>

namespace slivra {

// The colour of the window's title band and of the grid's fixed cells (clGradientActiveCaption,
// fixed). The artwork that lies on the band, the envelope and the maker's logo, is drawn on it
// too: assets/make_artwork.py reads the three numbers from the line below.
inline const QColor kTitleBandColour(185, 209, 234);

}  // namespace slivra
