/*
 * Draws a SheetContent on A4 pages through a PDF library obtained at run time and returns the
 * bytes, or an error text. renderSheet checks the library, creates the document, loads the fonts
 * and then hands the drawing to a PageWriter, whose cursor y_ falls from the top margin as rows
 * are written. Drawing calls are not checked one by one: keepError collects what goes wrong, and
 * renderSheet looks at it before saving. Footers are drawn last, because they show the page count.
 */
#include "exam/SheetPdf.h"

#include "exam/PdfLibrary.h"

#include <cstdio>
#include <memory>

namespace exam {
namespace {

// A4 in points, with margins wide enough for any printer.
struct A4 {
    // 210 by 297 mm at 72 points to the inch: 210 / 25.4 * 72 = 595.28. PDF coordinates start at
    // the bottom left, so moving down the page lowers y.
    static constexpr float width = 595.28f;
    static constexpr float height = 841.89f;
    static constexpr float margin = 56;
};
constexpr float kBodySize = 11;
constexpr float kLineHeight = 17;

// The library's functions; renderSheet returns before any use when it cannot be loaded.
const PdfLibrary& haru() {
    std::string unused;
    return *pdfLibrary(unused);
}

// Frees the document on every return from renderSheet. Page and font handles belong to the
// document and must not be used after it.
struct DocumentDeleter {
    void operator()(HPDF_Doc document) const { haru().freeDocument(document); }
};
using DocumentPtr = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentDeleter>;

// The library reports its errors through a callback and carries on; the first one is
// kept, and the sheet is refused when there is one.
struct Errors {
    HPDF_STATUS first = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void keepError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    Errors& errors = *static_cast<Errors*>(data);
    if (errors.first != HPDF_OK) return;
    errors.first = error;
    errors.detail = detail;
}

std::string errorText(const Errors& errors) {
    char text[64];
    std::snprintf(text, sizeof text, "PDF error 0x%04X (%u)", static_cast<unsigned>(errors.first),
                  static_cast<unsigned>(errors.detail));
    return text;
}

// The length of the UTF-8 sequence that starts with byte.
size_t sequenceLength(unsigned char byte) {
    if (byte < 0xC0) return 1;
    if (byte < 0xE0) return 2;
    if (byte < 0xF0) return 3;
    return 4;
}

// Writes text on pages from the top down, starting a new page when one is full.
class PageWriter {
  public:
    PageWriter(HPDF_Doc document, HPDF_Font regular, HPDF_Font bold, std::string footer)
        : document_(document), regular_(regular), bold_(bold), footer_(std::move(footer)) {
        // Opens the first page at once, so page_ is set before any drawing or measuring.
        newPage();
    }

    // Moves down by height, on a new page when the bottom margin would be crossed.
    void room(float height) {
        // The 24 points above the margin stay free for the footer, whose line finish draws at
        // margin + 14. The limit is therefore y = 80: with a height of 17, a cursor at 100 stays
        // on the page and one at 95 starts a new page.
        if (y_ - height < A4::margin + 24) newPage();
    }
    // Does not look at the bottom margin; a caller that may reach it calls room first.
    void skip(float height) { y_ -= height; }
    float y() const { return y_; }

    // y_ is the baseline of the text and stays where it is. The font is set on each call because
    // it belongs to the page's state, and a new page starts without one.
    void text(float x, const std::string& line, bool bold, float size) {
        haru().pageBeginText(page_);
        haru().pageSetFontAndSize(page_, bold ? bold_ : regular_, size);
        haru().pageTextOut(page_, x, y_, line.c_str());
        haru().pageEndText(page_);
    }
    // The line cut at a character so that it fits width, with an ellipsis when cut.
    std::string fitted(const std::string& line, bool bold, float size, float width) {
        // pageTextWidth measures with the page's current font and size, so these must be set
        // before measuring.
        haru().pageSetFontAndSize(page_, bold ? bold_ : regular_, size);
        if (haru().pageTextWidth(page_, line.c_str()) <= width) return line;
        std::string cut;
        for (size_t at = 0; at < line.size();) {
            const size_t length = sequenceLength(static_cast<unsigned char>(line[at]));
            std::string longer = cut + line.substr(at, length);
            // Measured with the ellipsis already added, so that the returned text fits as a whole.
            // When not even one character fits, the result is the ellipsis alone.
            if (haru().pageTextWidth(page_, (longer + "…").c_str()) > width) break;
            cut = std::move(longer);
            at += length;
        }
        return cut + "…";
    }
    // Words laid into lines no wider than width.
    std::vector<std::string> wrapped(const std::string& paragraph, float size, float width) {
        haru().pageSetFontAndSize(page_, regular_, size);
        std::vector<std::string> lines;
        std::string line;
        size_t at = 0;
        // After the last word, end is the paragraph's size and at goes one past it, which ends the
        // loop. An empty paragraph gives no lines.
        while (at <= paragraph.size()) {
            size_t end = paragraph.find(' ', at);
            if (end == std::string::npos) end = paragraph.size();
            const std::string word = paragraph.substr(at, end - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // The first word of a line is taken without measuring, so a word wider than width gets
            // a line of its own instead of being cut.
            if (!line.empty() && haru().pageTextWidth(page_, longer.c_str()) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = end + 1;
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
    void rule(float gray, float width) {
        haru().pageSetGrayStroke(page_, gray);
        haru().pageSetLineWidth(page_, width);
        haru().pageMoveTo(page_, A4::margin, y_);
        haru().pageLineTo(page_, A4::width - A4::margin, y_);
        haru().pageStroke(page_);
    }
    // Fills a band from 5 points below the baseline, which leaves room for descenders, up to
    // height - 5 above it. Bands as high as the line spacing meet without a gap. It must come
    // before the row's text, which it would otherwise cover, and it sets the fill back to black
    // because text is painted in the fill colour.
    void shade(float height, float gray) {
        haru().pageSetGrayFill(page_, gray);
        haru().pageRectangle(page_, A4::margin, y_ - 5, A4::width - 2 * A4::margin, height);
        haru().pageFill(page_);
        haru().pageSetGrayFill(page_, 0);
    }
    // Numbers every page's footer once the page count is known.
    void finish() {
        // Call once, after all other content: pages added later would have no footer, and the grey
        // fill set below stays on in each page's state.
        const size_t count = pages_.size();
        for (size_t pageI = 0; pageI < count; ++pageI) {
            HPDF_Page page = pages_[pageI];
            haru().pageSetGrayStroke(page, 0.6f);
            haru().pageSetLineWidth(page, 0.5f);
            haru().pageMoveTo(page, A4::margin, A4::margin + 14);
            haru().pageLineTo(page, A4::width - A4::margin, A4::margin + 14);
            haru().pageStroke(page);
            haru().pageBeginText(page);
            haru().pageSetFontAndSize(page, regular_, 8.5f);
            haru().pageSetGrayFill(page, 0.35f);
            haru().pageTextOut(page, A4::margin, A4::margin, footer_.c_str());
            const std::string number =
                "Sayfa " + std::to_string(pageI + 1) + "/" + std::to_string(count);
            // Right-aligned by subtracting the number's own width, measured in the footer font set
            // just above.
            haru().pageTextOut(page,
                               A4::width - A4::margin - haru().pageTextWidth(page, number.c_str()),
                               A4::margin, number.c_str());
            haru().pageEndText(page);
        }
    }

  private:
    // Keeps the handle in pages_ for finish and puts the cursor on the top margin, so callers skip
    // down before writing the first baseline.
    void newPage() {
        page_ = haru().addPage(document_);
        haru().pageSetWidth(page_, A4::width);
        haru().pageSetHeight(page_, A4::height);
        pages_.push_back(page_);
        y_ = A4::height - A4::margin;
    }

    HPDF_Doc document_;
    HPDF_Font regular_;
    HPDF_Font bold_;
    std::string footer_;
    HPDF_Page page_ = nullptr;
    std::vector<HPDF_Page> pages_;
    float y_ = 0;
};

void writeRows(PageWriter& writer, const std::vector<SheetRow>& rows) {
    // Values start 150 points right of the labels, which leaves 595.28 - 56 - 206 = 333.28 points
    // before fitted cuts them.
    constexpr float valueX = A4::margin + 150;
    for (const SheetRow& row : rows) {
        writer.room(kLineHeight);
        writer.skip(kLineHeight);
        writer.text(A4::margin, row.label, true, kBodySize);
        writer.text(valueX,
                    writer.fitted(row.value, false, kBodySize, A4::width - A4::margin - valueX),
                    false, kBodySize);
    }
}

void writeSection(PageWriter& writer, const std::string& title) {
    // Keeps a title together with the first line under it: 27.2 + 6 for the title and its rule and
    // 17 for that line make 50.2 of the 51 points asked for. The verdict and the column names rely
    // on this and do not call room themselves.
    writer.room(3 * kLineHeight);
    writer.skip(1.6f * kLineHeight);
    writer.text(A4::margin, title, true, 13);
    writer.skip(6);
    writer.rule(0.6f, 0.5f);
}

void writeWrongWords(PageWriter& writer, const std::vector<SheetWrongWord>& words) {
    writeSection(writer, "Yanlış kelimeler (" + std::to_string(words.size()) + ")");
    if (words.empty()) {
        writer.skip(kLineHeight);
        writer.text(A4::margin, "Yanlış kelime yok.", false, kBodySize);
        return;
    }
    constexpr float numberX = A4::margin + 4;
    constexpr float typedX = A4::margin + 36;
    constexpr float expectedX = A4::margin + 36 + (A4::width - 2 * A4::margin - 36) / 2;
    // After 36 points for the row number, 447.28 are left, 223.64 for each column; 12 of these
    // stay empty so that a long typed word does not touch the expected one.
    constexpr float columnWidth = (A4::width - 2 * A4::margin - 36) / 2 - 12;
    auto header = [&] {
        writer.skip(kLineHeight);
        writer.text(typedX, "Yazılan", true, kBodySize);
        writer.text(expectedX, "Olması gereken", true, kBodySize);
    };
    header();
    for (size_t wordI = 0; wordI < words.size(); ++wordI) {
        // The cursor only rises when room starts a page, so a higher y afterwards shows that it
        // did.
        const float before = writer.y();
        writer.room(kLineHeight);
        if (writer.y() > before) header();  // a new page repeats the column names
        writer.skip(kLineHeight);
        if (wordI % 2 == 0) writer.shade(kLineHeight, 0.93f);
        writer.text(numberX, std::to_string(wordI + 1), false, 9);
        writer.text(typedX, writer.fitted(words[wordI].typed, false, kBodySize, columnWidth), false,
                    kBodySize);
        writer.text(expectedX, writer.fitted(words[wordI].expected, false, kBodySize, columnWidth),
                    false, kBodySize);
    }
}

}  // namespace

// On failure ok is false, bytes is empty and error holds the reason; bytes is filled only after
// the whole document has been drawn and saved.
SheetPdf renderSheet(const SheetContent& content, const SheetFonts& fonts) {
    std::string missing;
    // Must come before anything that calls haru(), which dereferences the library without a check.
    if (pdfLibrary(missing) == nullptr) return {false, {}, missing};
    // Declared before the document so that it is destroyed after it: the library holds this
    // address for keepError.
    Errors errors;
    DocumentPtr document(haru().newDocument(keepError, &errors));
    if (!document) return {false, {}, "cannot start a PDF document"};
    HPDF_Doc pdf = document.get();
    haru().setCompressionMode(pdf, HPDF_COMP_ALL);
    // Has to precede getFont, which can find the "UTF-8" encoding only once it has been enabled.
    haru().useUTFEncodings(pdf);
    haru().setInfoAttr(pdf, HPDF_INFO_CREATOR, "fqtype");
    haru().setInfoAttr(pdf, HPDF_INFO_TITLE, "fqtype");
    const char* regularName = haru().loadTTFontFromFile(pdf, fonts.regular.c_str(), HPDF_TRUE);
    const char* boldName = haru().loadTTFontFromFile(pdf, fonts.bold.c_str(), HPDF_TRUE);
    // Names the file that failed; when neither can be read, the regular one is reported.
    if (regularName == nullptr || boldName == nullptr) {
        return {false, {}, "cannot read the font " + (regularName ? fonts.bold : fonts.regular)};
    }
    HPDF_Font regular = haru().getFont(pdf, regularName, "UTF-8");
    HPDF_Font bold = haru().getFont(pdf, boldName, "UTF-8");
    if (regular == nullptr || bold == nullptr) return {false, {}, errorText(errors)};

    PageWriter writer(pdf, regular, bold, content.footer);
    writer.skip(20);
    writer.text(A4::margin, "fqtype", true, 24);
    writer.skip(22);
    writer.text(A4::margin, content.heading, false, 15);
    writer.skip(10);
    writer.rule(0, 1.2f);
    writeRows(writer, content.details);
    writeSection(writer, "Sonuçlar");
    writeRows(writer, content.figures);
    writeSection(writer, "Değerlendirme");
    writer.skip(kLineHeight);
    writer.text(A4::margin, content.verdict, true, 12);
    for (const std::string& line :
         writer.wrapped(content.qualifying, kBodySize, A4::width - 2 * A4::margin)) {
        writer.room(kLineHeight);
        writer.skip(kLineHeight);
        writer.text(A4::margin, line, false, kBodySize);
    }
    writeWrongWords(writer, content.wrongWords);
    writer.finish();

    // The drawing calls above ignore their results, so this is where an error in any of them stops
    // the sheet.
    if (errors.first != HPDF_OK) return {false, {}, errorText(errors)};
    if (haru().saveToStream(pdf) != HPDF_OK) return {false, {}, errorText(errors)};
    SheetPdf sheet;
    sheet.bytes.resize(haru().getStreamSize(pdf));
    // Goes in as the room in bytes and comes back as the number of bytes read, to which the string
    // is then trimmed.
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(sheet.bytes.size());
    // A status other than HPDF_OK is a failure only if keepError has kept an error too, since
    // reaching the end of the stream can also be reported as a status.
    if (haru().readFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(sheet.bytes.data()), &size) !=
            HPDF_OK &&
        errors.first != HPDF_OK) {
        return {false, {}, errorText(errors)};
    }
    sheet.bytes.resize(size);
    sheet.ok = true;
    return sheet;
}

}  // namespace exam
