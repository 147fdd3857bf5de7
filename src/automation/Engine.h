#pragma once

// An in-process spreadsheet engine with the object model of a spreadsheet application:
// applications, their workbooks, worksheets and ranges. Cells hold text exactly as written.
// It knows nothing of the program that drives it.

#include "formats/Error.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace xl {

// What the application refuses: a bad range text or sheet name, an unknown registered name,
// a file it cannot read or write, a call through an unset reference. It shares its base with
// the program's own errors (vitaro::Error) but is a kind of its own: a handler of either
// catches only its own kind. what() is UTF-8.
class Error : public vitaro::MessageError {
public:
    using MessageError::MessageError;
};

class Application;
class Workbook;
class Worksheet;

// A held reference to an engine object. It can be unset; calling through an unset reference
// is an error, as with an unassigned automation variant.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {} // NOLINT: converts like a variant
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const
    {
        if (!p_)
            throw Error(QStringLiteral("オブジェクトが設定されていません。"));
        return *p_;
    }
    bool isSet() const { return p_ != nullptr; }
    explicit operator bool() const { return isSet(); }
    void reset() { p_.reset(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }

private:
    std::shared_ptr<T> p_;
};

using AppRef = Ref<Application>;
using BookRef = Ref<Workbook>;
using SheetRef = Ref<Worksheet>;

// Starts a new, independent application instance with no workbook. The one registered name
// is "Excel.Application"; any other is an error.
AppRef CreateOleObject(const QString& progId);

// Where "show the saved workbook to the user" goes (Visible := true after a save): the
// desktop's opener in the program, nothing when unset (tests, headless runs).
void setDesktopOpener(std::function<void(const QString& path)> opener);

// Test seam: called at every start with the registered name; it may throw Error to play an
// application that cannot be started. An empty function removes it.
void setStartHook(std::function<void(const QString& progId)> hook);

// ---- cell model, readable by tests and by the writer ----------------------------------

// A border edge as LineStyle, Weight and ColorIndex leave it. lineStyle 0 means no line.
struct Edge {
    int lineStyle = 0;  // 1 continuous, -4115 dash, -4118 dot, -4119 double, ...; 0 none
    int weight = 2;     // 1 hairline, 2 thin, -4138 medium, 4 thick
    int colorIndex = 0; // 0 or -4105 automatic; 1..56 the palette
    double tintAndShade = 0.0;
    bool operator==(const Edge&) const = default;
};

struct CellFormat {
    Edge left, top, bottom, right;
    int pattern = 0;       // Interior.Pattern: 0 none, 18 the 8 % grey (gray0625) ...
    // Interior.Color as 0xRRGGBB, the colour of a solid pattern; 0 with any other pattern.
    std::uint32_t fillRgb = 0;
    double fontSize = 0.0; // 0: the standard size
    bool bold = false;
    bool wrapText = false;
    int horizontalAlignment = 0; // 0 general; xlLeft, xlCenter or xlRight
    int verticalAlignment = 0;   // 0 bottom, the standard; xlTop or xlCenter
    bool operator==(const CellFormat&) const = default;
};

struct Cell {
    QString value;   // the text as written; for a formula, its cached result
    QString formula; // empty unless the cell holds a formula
    CellFormat format;
};

// A rectangle of cells, 1-based rows and columns (column 1 is A).
struct Area {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool operator==(const Area&) const = default;
};

// Parses "A1" or "A1:B2" (either corner order); throws Error for any other text.
Area parseAreaText(const QString& text);
QString columnName(int col); // 1 -> "A", 27 -> "AA"

// Print settings of a sheet, as PageSetup leaves them.
struct PageSettings {
    int paperSize = 0;      // xlPaperSize: 9 A4, 8 A3, 1 Letter ...; 0 the printer's default
    int orientation = 1;    // 1 portrait, 2 landscape
    int zoom = 100;         // percent, 10..400; 0 (False) scales to the pages below
    int fitToPagesWide = 1; // used when zoom is 0; 0 (False) as many pages as needed
    int fitToPagesTall = 1;
    bool hasPrintArea = false;
    Area printArea;
    bool centerHorizontally = false;
    // The footer's middle part in the header and footer codes ("&P / &N"); empty for none.
    QString centerFooter;
    // Margins in points; below 0 the application's own.
    double leftMargin = -1, rightMargin = -1, topMargin = -1, bottomMargin = -1;
    // Rows printed at the top of every page (PrintTitleRows); row1 0 for none.
    int titleRow1 = 0, titleRow2 = 0;
    bool operator==(const PageSettings&) const = default;
};

// ---- object model ----------------------------------------------------------------------

class Range;

class Border {
public:
    void setLineStyle(int style);
    void setWeight(int weight);
    void setColorIndex(int index);
    void setTintAndShade(double value);

private:
    friend class Range;
    Border(std::shared_ptr<Worksheet> sheet, Area area, int index);
    std::shared_ptr<Worksheet> sheet_;
    Area area_;
    int index_; // 7 left, 8 top, 9 bottom, 10 right, 11 inside vertical, 12 inside horizontal
};

class Interior {
public:
    void setPattern(int pattern);
    // A solid fill of the colour 0xRRGGBB (Interior.Color; the pattern becomes solid).
    void setColor(std::uint32_t rgb);

private:
    friend class Range;
    Interior(std::shared_ptr<Worksheet> sheet, Area area) : sheet_(std::move(sheet)), area_(area) {}
    std::shared_ptr<Worksheet> sheet_;
    Area area_;
};

class Font {
public:
    void setSize(double points);
    void setBold(bool bold);

private:
    friend class Range;
    Font(std::shared_ptr<Worksheet> sheet, Area area) : sheet_(std::move(sheet)), area_(area) {}
    std::shared_ptr<Worksheet> sheet_;
    Area area_;
};

class Range {
public:
    // Value of the first cell as text; empty for an empty cell.
    QString value() const;
    // Writes text into every cell of the range, exactly as given: never a number, a date or
    // a formula, whatever it begins with.
    void setValue(const QString& text);
    // Writes a formula into the first cell, with the result a viewer shows until it
    // recalculates.
    void setFormula(const QString& formula, const QString& cachedResult);

    Interior interior() const;
    Border borders(int index) const;
    Font font() const;
    void setMergeCells(bool merge);
    void setWrapText(bool wrap);
    // HorizontalAlignment: xlGeneral, xlLeft, xlCenter or xlRight.
    void setHorizontalAlignment(int alignment);
    // VerticalAlignment: xlBottom, xlTop or xlCenter.
    void setVerticalAlignment(int alignment);
    // RowHeight of every row of the range, in points (0 to 409).
    void setRowHeight(double points);

    Range entireRow() const;
    void insert(); // EntireRow.Insert: blank rows above, the rows below move down
    void remove(); // EntireRow.Delete: the rows below move up

    const Area& area() const { return area_; }
    Worksheet& worksheet() const { return *sheet_; }

private:
    friend class Worksheet;
    Range(std::shared_ptr<Worksheet> sheet, Area area) : sheet_(std::move(sheet)), area_(area) {}
    std::shared_ptr<Worksheet> sheet_;
    Area area_;
};

class Columns {
public:
    void setColumnWidth(double width);

private:
    friend class Worksheet;
    Columns(std::shared_ptr<Worksheet> sheet, int col1, int col2)
        : sheet_(std::move(sheet)), col1_(col1), col2_(col2)
    {
    }
    std::shared_ptr<Worksheet> sheet_;
    int col1_, col2_;
};

class PageSetup {
public:
    void setPaperSize(int size);          // 1..255 (xlPaperSize)
    void setOrientation(int orientation); // 1 xlPortrait, 2 xlLandscape
    void setZoom(int percent);            // 10..400, or 0 for False
    void setFitToPagesWide(int pages);    // 0 (False) or 1..32767
    void setFitToPagesTall(int pages);
    void setPrintArea(const QString& text); // "A1:AE120"; empty text clears it
    void setCenterHorizontally(bool center);
    // Text of the footer's middle part; &P stands for the page number, &N for the page count.
    void setCenterFooter(const QString& text);
    // LeftMargin, RightMargin, TopMargin and BottomMargin at once, in points (0 to 1,000).
    void setMargins(double left, double right, double top, double bottom);
    // PrintTitleRows: "$3:$4" repeats rows 3 and 4 at the top of every page; empty clears.
    void setPrintTitleRows(const QString& rows);

private:
    friend class Worksheet;
    explicit PageSetup(std::shared_ptr<Worksheet> sheet) : sheet_(std::move(sheet)) {}
    std::shared_ptr<Worksheet> sheet_;
};

class HPageBreaks {
public:
    void add(const Range& before); // a manual page break above the range's first row

private:
    friend class Worksheet;
    explicit HPageBreaks(std::shared_ptr<Worksheet> sheet) : sheet_(std::move(sheet)) {}
    std::shared_ptr<Worksheet> sheet_;
};

// The object model's numeric constants that the engine understands.
constexpr int xlNone = -4142;
constexpr int xlAutomatic = -4105;

// Borders(i)
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;

// LineStyle
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDashDot = 4;
constexpr int xlDashDotDot = 5;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlSlantDashDot = 13;

// Weight
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;

// HorizontalAlignment and VerticalAlignment
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;

// Interior.Pattern
constexpr int xlPatternSolid = 1;
constexpr int xlPatternGray8 = 18;

// PageSetup.Orientation
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;

// Save formats.
constexpr int xlCSV = 6;
constexpr int xlExcel8 = 56;
constexpr int xlWorkbook43 = 43;
constexpr int xlOpenXMLWorkbook = 51;

// Sheet names: at most kMaxSheetName UTF-16 units.
constexpr int kMaxSheetName = 31;

// Whether name[i] cannot stand in a sheet name: a character of the format's own list, one that
// XML cannot carry in the workbook part, or a surrogate without its partner.
bool refusedInSheetName(const QString& name, qsizetype i);

// Cuts name to kMaxSheetName UTF-16 units, never between the halves of a surrogate pair.
void cutToSheetNameLength(QString& name);

class Worksheet : public std::enable_shared_from_this<Worksheet> {
public:
    QString name() const;
    // Names follow the workbook format's rules: 1 to 31 characters, none of : \ / ? * [ ]
    // nor a control character, no apostrophe at either end, unique within the workbook
    // regardless of case; anything else is an error.
    void setName(const QString& name);
    void remove(); // Delete: the sheet leaves its workbook

    Range range(const QString& text);
    Columns columns(const QString& letters); // "A" or "A:C"
    HPageBreaks hPageBreaks();
    PageSetup pageSetup();

    // Writes the workbook of this sheet to path, replacing a file there, and only when the
    // whole file has been written. Format 6 writes this sheet as comma-separated text (code
    // page 932, fields quoted when needed, CR LF after every row); format 51 writes the
    // workbook as .xlsx (".xlsx" added to a name without an extension). Others are errors.
    // In the .xlsx file a merged area shows the text of its first cell only, and a text
    // longer than a cell of the format holds (32,767 UTF-16 units) is cut; the sheet keeps
    // everything. At most 1,023 manual page breaks reach the file, the first ones.
    void saveAs(const QString& path, int format);
    // Room for rows rows at once, for a caller that knows how long the sheet will be: rows
    // then take what they need, not the up to twice as much of growing one at a time.
    void reserveRows(int rows);

    // The model, for readers and tests.
    // nullptr when the cell was never written and has the standard format. The pointer
    // stays valid until the sheet next changes.
    const Cell* cell(int row, int col) const;
    // The rectangle from A1 to the last row and column holding a written cell (a text,
    // the empty text included, or a formula); formats alone do not count.
    int usedRows() const;
    int usedColumns() const;
    const std::vector<Area>& mergedAreas() const; // ordered by first row, then first column
    const std::vector<int>& pageBreaks() const;   // rows above which a break is set, ascending
    double columnWidth(int col) const;            // 0: the standard width, or hidden
    double rowHeight(int row) const;              // 0: the standard height
    const PageSettings& pageSettings() const;
    std::shared_ptr<Workbook> workbook() const; // nullptr once the sheet has been deleted

    struct Impl;
    explicit Worksheet(std::unique_ptr<Impl> impl);
    ~Worksheet();
    Impl& impl() const { return *d; } // for the engine's own files

private:
    std::unique_ptr<Impl> d;
};

class Workbook : public std::enable_shared_from_this<Workbook> {
public:
    int sheetsCount() const;          // Sheets.Count
    SheetRef worksheets(int n) const; // WorkSheets(n), counted from 1
    QString fullName() const;         // the path it was opened from or last saved to

    struct Impl;
    explicit Workbook(std::unique_ptr<Impl> impl);
    ~Workbook();
    Impl& impl() const { return *d; } // for the engine's own files

private:
    friend class Worksheet;
    friend class Application;
    std::unique_ptr<Impl> d;
};

class Workbooks {
public:
    BookRef add();                        // a new workbook with SheetsInNewWorkbook sheets
    // A .csv file: rows and fields as text. A workbook open from the same file (or last saved
    // to it) leaves the list, so the file is open once, as it now stands.
    BookRef open(const QString& csvPath);
    int count() const;

private:
    friend class Application;
    explicit Workbooks(Application* app) : app_(app) {}
    Application* app_;
};

class Application : public std::enable_shared_from_this<Application> {
public:
    bool visible() const;
    // Visible := true after the active workbook has been saved as .xlsx hands that file to
    // the desktop opener.
    void setVisible(bool visible);
    bool displayAlerts() const;
    void setDisplayAlerts(bool alerts);
    int sheetsInNewWorkbook() const;
    void setSheetsInNewWorkbook(int count);
    AppRef application();    // Application: the same instance
    QString version() const; // "16.0"
    Workbooks workbooks();
    SheetRef worksheets(int n);       // WorkSheets(n) of the active workbook
    Range range(const QString& text); // on the active sheet of the active workbook
    // Closes every workbook without saving. Objects still held keep answering; the instance
    // itself stays usable as a new, empty one would be.
    void quit();
    bool hasQuit() const;

    struct Impl;
    explicit Application(std::unique_ptr<Impl> impl);
    ~Application();
    Impl& impl() const { return *d; } // for the engine's own files

private:
    friend class Workbooks;
    std::unique_ptr<Impl> d;
};

} // namespace xl
