/* FreeType's options for the browser build (scripts/web): its defaults without zlib
   (no compressed fonts: the game ships plain TrueType files). */
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
