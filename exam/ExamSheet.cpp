/*
 * Renders a finished exam to PDF bytes in memory, then hands them to the runtime to save; a
 * failure at either step is logged and returned to the caller with its reason.
 */
#include "exam/ExamSheet.h"

#include "engine/Runtime.h"
#include "exam/SheetContent.h"
#include "exam/SheetPdf.h"

namespace exam {

SheetWritten writeSheet(const FinishedExam& exam, std::string_view studentName) {
    engine::Runtime& runtime = engine::runtime();
    SheetFonts fonts;
    // The runtime may have no font lookup; the renderer then gets fonts as default-constructed.
    if (runtime.fontFile) {
        fonts.regular = runtime.fontFile(engine::FontFace::Sans);
        fonts.bold = runtime.fontFile(engine::FontFace::SansBold);
    }
    const SheetPdf sheet = renderSheet(sheetContent(exam, studentName), fonts);
    if (!sheet.ok) {
        runtime.logError("the result sheet was not made: " + sheet.error);
        return {false, {}, sheet.error};
    }
    const engine::SavedDocument saved =
        runtime.saveDocument(sheetFileName(exam.finishedAt), sheet.bytes);
    if (!saved.ok) runtime.logError("the result sheet was not saved: " + saved.error);
    return {saved.ok, saved.where, saved.error};
}

}  // namespace exam
