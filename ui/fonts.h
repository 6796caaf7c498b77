// The fonts the pictures use that the system may lack (Windows has neither
// DejaVu Sans, the map's, nor Noto Mono, the field sketch's): a build that
// ships them in the folder "fonts" beside the program loads them from there.
#pragma once

namespace kavu::ui {

// Adds every font file (*.ttf) of the program's "fonts" folder to the fonts
// Qt knows; needs the application object. Does nothing in the builds that use
// the system's fonts.
void LoadOwnFonts();

// Under Wine (the Windows build run on Linux) the system's font engines leave
// the text of the edit boxes unpainted: there, unless a platform was chosen,
// Qt's own FreeType engine draws the texts. On Windows itself nothing
// changes. Called before the application object is made.
void ChooseFontEngine();

}  // namespace kavu::ui
