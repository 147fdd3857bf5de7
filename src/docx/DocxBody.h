#pragma once

// The body of a Word document (word/document.xml) written as it goes: paragraphs and tables
// of the WordprocessingML vocabulary, every text as text runs.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <vector>

namespace vitaro::docx {

// A4 portrait inside margins of 15 mm, in twentieths of a point.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMargin = 851;
constexpr int kTextWidth = kPageWidth - 2 * kMargin;

enum class Align { Start, Center, End };

struct Para {
    QString style;             // a style of the template, or none
    Align align = Align::Start;
    bool bold = false;
    bool keepNext = false;     // on the same page as the next paragraph
    int size = 0;              // half-points; 0 for the style's
};

struct Cell {
    int span = 1;              // grid columns the cell takes
    bool shaded = false;       // a label's light grey ground
    bool boldFirst = false;    // the first line in bold (a project's summary)
    bool bold = false;
    Align align = Align::Start;
    bool middle = false;       // centred from top to bottom
    int size = 0;              // half-points
    bool narrow = false;       // no margins at the sides
};

class DocxBody {
public:
    DocxBody();

    // One paragraph; a text of several lines is one paragraph a line.
    void paragraph(const QString& text, const Para& para = {});
    // A table of columns of these widths (twips).
    void beginTable(const std::vector<int>& widths);
    // A row; a header row is repeated at the top of every page the table runs on; a row that
    // cannot split stays whole on one page (unless it is taller than a page).
    void beginRow(bool header = false, bool cantSplit = true);
    // A cell of lines, each a paragraph.
    void cell(const QStringList& lines, const Cell& cell = {});
    void endRow();
    void endTable();

    // The whole document part, with the page set-up and the footer's reference.
    QByteArray finish();
    // Whether a character XML cannot carry was left out (a control character).
    bool droppedCharacters() const { return dropped_; }

private:
    void run(const QString& text, bool bold, int size);
    void paragraphProperties(const Para& para);

    QByteArray bytes_;
    QXmlStreamWriter xml_;
    std::vector<int> widths_;
    std::size_t column_ = 0;
    bool dropped_ = false;
};

// Lines of a text: split at CR LF, a lone CR or a lone LF.
QStringList linesOf(const QString& text);

} // namespace vitaro::docx
