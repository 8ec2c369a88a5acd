/*
 * Fills one table of libharu function pointers on the first call and hands out the same table
 * afterwards; FQ_LAZY_LIBRARIES decides whether the pointers are looked up in a shared library or
 * taken from linked functions.
 */
#include "exam/PdfLibrary.h"

namespace exam {

#ifdef FQ_LAZY_LIBRARIES

namespace {
struct LoadedPdfLibrary {
    engine::SharedLibrary library{"libhpdf-2.3.0.so"};
    PdfLibrary functions;

    LoadedPdfLibrary() {
// #function turns the name into a string, so newDocument is looked up as "HPDF_New".
#define FQ_PDF_FIND(member, function) library.find(functions.member, #function);
        FQ_PDF_FUNCTIONS(FQ_PDF_FIND)
#undef FQ_PDF_FIND
    }
};
}  // namespace

const PdfLibrary* pdfLibrary(std::string& error) {
    static const LoadedPdfLibrary loaded;
    if (!loaded.library.available()) {
        error = loaded.library.error();
        return nullptr;
    }
    return &loaded.functions;
}

#else

const PdfLibrary* pdfLibrary(std::string&) {
    static const PdfLibrary linked = [] {
        PdfLibrary functions;
#define FQ_PDF_TAKE(member, function) functions.member = &function;
        FQ_PDF_FUNCTIONS(FQ_PDF_TAKE)
#undef FQ_PDF_TAKE
        return functions;
    }();
    return &linked;
}

#endif

}  // namespace exam
