#pragma once

// Prints a worksheet's used area on A4 portrait pages: one scale that fills the printable
// width, pages cut by a page plan, and the page number at the foot of each ("1 / 3").

#include "PagePlan.h"
#include "SheetGeometry.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace xl::render {

struct PageOptions {
    // Rows printed again at the top of every page below the one they end on; 0 for none.
    int titleRow1 = 0;
    int titleRow2 = 0;
    bool rowEdgesFirst = false; // see PlanOptions
};

class PageRenderer {
public:
    // startRows: the rows a page may begin with, keep: rows a page does not cut apart (see
    // planPages); textEdge: the last printed column (see SheetGeometry).
    PageRenderer(const Worksheet& sheet, const std::vector<int>& startRows, int textEdge = 0,
                 const std::vector<KeepTogether>& keep = {});
    // The same over a sheet already measured, which the worksheet need not outlive.
    PageRenderer(SheetGeometry geometry, const std::vector<int>& startRows,
                 const std::vector<KeepTogether>& keep = {}, const PageOptions& options = {});

    int pageCount() const { return int(pages_.size()); }
    const std::vector<PageSlice>& pages() const { return pages_; }
    const SheetGeometry& geometry() const { return geometry_; }
    // Printed size of the sheet against its size at 100 %.
    double scale() const { return scale_; }
    // The most of the sheet one page holds, in twips at 100 %.
    double pageHeight() const { return pageHeight_; }
    // Whether the title rows are printed again at the top of later pages (not when they would
    // take a quarter of a page or more).
    bool repeatsTitles() const { return titles_.bottom > titles_.top; }

    // Lays every page on device, which is set to A4 portrait without margins first. Throws
    // Error when the device cannot be painted on.
    void paint(QPagedPaintDevice& device) const;
    // The pages as a PDF document with the fonts embedded; its text can be searched and
    // copied, and reads as the characters written (see writeTextMaps).
    QByteArray pdf(const QString& title) const;
    // The same PDF written to the file path, which it replaces only once it is whole. The
    // pages go to a scratch file beside it, not to memory. Throws MessageError, naming path,
    // when it cannot be written.
    void writePdf(const QString& path, const QString& title) const;

private:
    void paint(QPagedPaintDevice& device, class DrawnGlyphs* drawn) const;
    // The pages through Qt's PDF writer to device, as Qt writes them (text maps not yet
    // written anew), noting in drawn what each face drew.
    void writePages(class QIODevice& device, const QString& title, DrawnGlyphs& drawn) const;
    void paintPage(class QPainter& painter, const QPagedPaintDevice& device,
                   const PageSlice& slice, const struct PageContents& contents, int number,
                   DrawnGlyphs* drawn) const;
    // The part of the sheet in slice, drawn from below (in twips at 100 %) the printable
    // area's top.
    void paintSlice(QPainter& painter, const PageSlice& slice, const struct PageContents& contents,
                    double below, DrawnGlyphs* drawn) const;
    // One line of text from its baseline's left end, run by run in the faces of its
    // characters.
    void drawLine(QPainter& painter, QPointF at, const QString& line, double fontSize,
                  DrawnGlyphs* drawn, bool bold = false) const;

    SheetGeometry geometry_;
    double scale_ = 1.0;
    double pageHeight_ = 0.0;
    std::vector<PageSlice> pages_;
    PageSlice titles_; // the rows printed again; empty when none
};

} // namespace xl::render
