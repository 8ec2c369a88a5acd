#pragma once

// Lays the result sheet out on A4 pages and writes them as a PDF, with the app's own
// font embedded so that every Turkish letter prints as it is.

#include <string>

#include "exam/SheetContent.h"

namespace exam {

struct SheetFonts {
    std::string regular;  // TrueType files
    std::string bold;
};

struct SheetPdf {
    bool ok = false;
    std::string bytes;
    std::string error;
};

SheetPdf renderSheet(const SheetContent& content, const SheetFonts& fonts);

}  // namespace exam
