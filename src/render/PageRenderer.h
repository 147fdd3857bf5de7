#pragma once

// Prints a worksheet's used area on A4 portrait pages: one scale that fills the printable
// width, pages cut by a page plan, and the page number at the foot of each ("1 / 3").

#include "PagePlan.h"
#include "SheetGeometry.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace xl::render {

class PageRenderer {
public:
    // startRows: the rows a page may begin with (see planPages); textEdge: the column where
    // running text wraps at the latest (see SheetGeometry).
    PageRenderer(const Worksheet& sheet, const std::vector<int>& startRows, int textEdge = 0);

    int pageCount() const { return int(pages_.size()); }
    const std::vector<PageSlice>& pages() const { return pages_; }
    const SheetGeometry& geometry() const { return geometry_; }
    // Printed size of the sheet against its size at 100 %.
    double scale() const { return scale_; }
    // The most of the sheet one page holds, in twips at 100 %.
    double pageHeight() const { return pageHeight_; }

    // Lays every page on device, which is set to A4 portrait without margins first. Throws
    // Error when the device cannot be painted on.
    void paint(QPagedPaintDevice& device) const;
    // The pages as a PDF document with the fonts embedded; its text can be searched and copied.
    QByteArray pdf(const QString& title) const;

private:
    void paintPage(class QPainter& painter, const QPagedPaintDevice& device,
                   const PageSlice& slice, int number) const;

    SheetGeometry geometry_;
    double scale_ = 1.0;
    double pageHeight_ = 0.0;
    std::vector<PageSlice> pages_;
};

} // namespace xl::render
