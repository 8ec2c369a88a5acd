#pragma once

// The functions of libharu that the result sheet is written with. On the desktop the
// library is loaded when the first sheet is written, so that the program's start never
// maps it; a page's build links it in.

#include <hpdf.h>

#include <string>

#include "engine/SharedLibrary.h"

namespace exam {

// Each function as X(member, the library's name).
#define FQ_PDF_FUNCTIONS(X)                         \
    X(newDocument, HPDF_New)                        \
    X(freeDocument, HPDF_Free)                      \
    X(addPage, HPDF_AddPage)                        \
    X(getFont, HPDF_GetFont)                        \
    X(getStreamSize, HPDF_GetStreamSize)            \
    X(loadTTFontFromFile, HPDF_LoadTTFontFromFile)  \
    X(readFromStream, HPDF_ReadFromStream)          \
    X(saveToStream, HPDF_SaveToStream)              \
    X(setCompressionMode, HPDF_SetCompressionMode)  \
    X(setInfoAttr, HPDF_SetInfoAttr)                \
    X(useUTFEncodings, HPDF_UseUTFEncodings)        \
    X(pageBeginText, HPDF_Page_BeginText)           \
    X(pageEndText, HPDF_Page_EndText)               \
    X(pageFill, HPDF_Page_Fill)                     \
    X(pageLineTo, HPDF_Page_LineTo)                 \
    X(pageMoveTo, HPDF_Page_MoveTo)                 \
    X(pageRectangle, HPDF_Page_Rectangle)           \
    X(pageSetFontAndSize, HPDF_Page_SetFontAndSize) \
    X(pageSetGrayFill, HPDF_Page_SetGrayFill)       \
    X(pageSetGrayStroke, HPDF_Page_SetGrayStroke)   \
    X(pageSetHeight, HPDF_Page_SetHeight)           \
    X(pageSetLineWidth, HPDF_Page_SetLineWidth)     \
    X(pageSetWidth, HPDF_Page_SetWidth)             \
    X(pageStroke, HPDF_Page_Stroke)                 \
    X(pageTextOut, HPDF_Page_TextOut)               \
    X(pageTextWidth, HPDF_Page_TextWidth)

struct PdfLibrary {
    FQ_PDF_FUNCTIONS(FQ_LIBRARY_MEMBER)
};

// The library's functions, or null with the reason in error when it cannot be loaded.
const PdfLibrary* pdfLibrary(std::string& error);

}  // namespace exam
