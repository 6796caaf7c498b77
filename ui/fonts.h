// The fonts the pictures use that the system may lack (Windows has neither
// DejaVu Sans, the map's, nor Noto Mono, the field sketch's): a build that
// ships them in the folder "fonts" beside the program loads them from there.
#pragma once

namespace kavu::ui {

// Adds every font file (*.ttf) of the program's "fonts" folder to the fonts
// Qt knows; needs the application object. Does nothing in the builds that use
// the system's fonts.
void LoadOwnFonts();

}  // namespace kavu::ui
