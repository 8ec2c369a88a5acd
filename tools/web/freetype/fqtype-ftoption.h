/* FreeType's build options for the page, on top of the ones its build configured. The
   app draws with the auto-hinter (light hinting) and measures without hinting, so the
   TrueType bytecode interpreter never runs, and the fonts are shipped without their
   hinting instructions. The fonts are plain TrueType files of one master: no variations,
   no colour layers or SVG glyphs, no embedded bitmaps, no compressed (WOFF) or Mac
   resource-fork wrappers. */
#include <freetype/config/ftoption.h>

/* The macros that FreeType's own header derives from these go with them. */
#undef TT_CONFIG_OPTION_BYTECODE_INTERPRETER
#undef TT_USE_BYTECODE_INTERPRETER
#undef TT_CONFIG_OPTION_SUBPIXEL_HINTING
#undef TT_SUPPORT_SUBPIXEL_HINTING_INFINALITY
#undef TT_SUPPORT_SUBPIXEL_HINTING_MINIMAL
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT
#undef TT_CONFIG_OPTION_COLOR_LAYERS
#undef TT_SUPPORT_COLRV1
#undef TT_CONFIG_OPTION_EMBEDDED_BITMAPS
#undef TT_CONFIG_OPTION_BDF
#undef FT_CONFIG_OPTION_SVG
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_INCREMENTAL
