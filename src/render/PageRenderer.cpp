#include "PageRenderer.h"

#include "DrawnGlyphs.h"
#include "PageContents.h"
#include "PdfTextMap.h"

#include "formats/Error.h"
#include "formats/FileErrors.h"
#include "formats/FileIo.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cerrno>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace xl::render {
namespace {

constexpr double kMillimetre = 72.0 / 25.4; // points
const QPageSize kPaper(QPageSize::A4);
constexpr double kMargin = 15.0 * kMillimetre;
constexpr double kNumberBaseline = 8.0 * kMillimetre; // above the paper's lower edge
constexpr int kNumberSize = 9;                        // points
constexpr double kSlack = 0.5; // twips: a line on a page's edge is drawn on both pages
const QColor kPatternColour(236, 236, 236);           // the sparse grey dots, as a tint

// From millimetres: Qt gives A4 in whole points.
QSizeF paperPoints()
{
    return kPaper.size(QPageSize::Millimeter) * kMillimetre;
}

// Qt's PDF writer takes two buffers of 16 MiB for each page it compresses and gives them back
// when the page is done. The C library would hand that memory back to the system and ask for
// it again page after page: a fault for every page of memory touched, which made a PDF of
// 16,000 pages take two to three times as long. While pages are written, freed memory stays
// with the process up to that size; only the pages of it written to count against it.
class FreedMemoryKept {
public:
    FreedMemoryKept()
    {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, kKept / 2);
        mallopt(M_TRIM_THRESHOLD, kKept);
#endif
    }
    ~FreedMemoryKept()
    {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, kDefault);
        mallopt(M_TRIM_THRESHOLD, kDefault);
        malloc_trim(0);
#endif
    }
    FreedMemoryKept(const FreedMemoryKept&) = delete;
    FreedMemoryKept& operator=(const FreedMemoryKept&) = delete;

private:
    static constexpr int kKept = 64 << 20;
    static constexpr int kDefault = 128 << 10; // the C library's own, before it adapts
};

} // namespace

PageRenderer::PageRenderer(const Worksheet& sheet, const std::vector<int>& startRows,
                           int textEdge, const std::vector<KeepTogether>& keep)
    : PageRenderer(SheetGeometry(sheet, textEdge), startRows, keep)
{
}

PageRenderer::PageRenderer(SheetGeometry geometry, const std::vector<int>& startRows,
                           const std::vector<KeepTogether>& keep, const PageOptions& options)
    : geometry_(std::move(geometry))
{
    const Area& printed = geometry_.printed();
    const int t1 = options.titleRow1, t2 = options.titleRow2;
    if (t1 >= printed.row1 && t1 <= t2 && t2 <= printed.row2)
        titles_ = {geometry_.y(t1), geometry_.y(t2 + 1)};
    const QSizeF paper = paperPoints();
    const double printableWidth = (paper.width() - 2 * kMargin) * kTwipsPerPoint;
    const double printableHeight = (paper.height() - 2 * kMargin) * kTwipsPerPoint;
    scale_ = geometry_.width() > 0 ? printableWidth / geometry_.width() : 1.0;
    pageHeight_ = printableHeight / scale_;
    PlanOptions plan;
    plan.rowEdgesFirst = options.rowEdgesFirst;
    // Only headings that leave most of a page to the rows under them are repeated.
    if (titles_.bottom - titles_.top < pageHeight_ / 4) {
        plan.repeatFrom = titles_.bottom;
        plan.repeatHeight = titles_.bottom - titles_.top;
    } else {
        titles_ = {};
    }
    pages_ = planPages(geometry_, startRows, pageHeight_, keep, plan);
}

void PageRenderer::paint(QPagedPaintDevice& device) const
{
    paint(device, nullptr);
}

void PageRenderer::paint(QPagedPaintDevice& device, DrawnGlyphs* drawn) const
{
    device.setPageLayout(
        QPageLayout(kPaper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("印刷先に描けません。"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The pages a print dialog chose, or all.
    const QPageRanges chosen = device.pageRanges();
    const std::vector<PageContents> contents = pageContents(geometry_, pages_, kSlack);
    bool first = true;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int number = int(i) + 1;
        if (!chosen.isEmpty() && !chosen.contains(number))
            continue;
        if (!first && !device.newPage())
            throw Error(QStringLiteral("印刷先に次のページを作れません。"));
        first = false;
        paintPage(painter, device, pages_[i], contents[i], number, drawn);
    }
    painter.end();
}

void PageRenderer::drawLine(QPainter& painter, QPointF at, const QString& line, double fontSize,
                            DrawnGlyphs* drawn, bool bold) const
{
    const TextFaces& faces = geometry_.faces();
    for (const TextFaces::Run& run : faces.runs(line, bold)) {
        const QString text = line.mid(run.start, run.length);
        if (drawn)
            drawn->note(run.face, text);
        if (run.face == TextFaces::kFallback) {
            // Characters no face draws: Qt finds a font for them.
            const QFont font = faces.font(run.face, fontSize);
            painter.setFont(font);
            painter.drawText(at, text);
            at.rx() += QFontMetricsF(font).horizontalAdvance(text);
            continue;
        }
        // The face and its glyphs are known: drawn as they are, without Qt's text layout.
        double width = 0.0;
        painter.drawGlyphRun(at, faces.glyphRun(run.face, text, fontSize, &width));
        at.rx() += width;
    }
}

void PageRenderer::paintPage(QPainter& painter, const QPagedPaintDevice& device,
                             const PageSlice& slice, const PageContents& contents, int number,
                             DrawnGlyphs* drawn) const
{
    // Points from the paper's corner, whatever margins the device keeps for itself.
    const QRectF paintRect = device.pageLayout().paintRect(QPageLayout::Point);
    painter.resetTransform();
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painter.translate(-paintRect.left(), -paintRect.top());

    const QSizeF paper = paperPoints();
    painter.save();
    painter.setPen(Qt::black);
    const QString text = QStringLiteral("%1 / %2").arg(number).arg(pages_.size());
    // Sized in points here: the page is not scaled.
    const double size = kNumberSize / kTwipsPerPoint;
    const double width = geometry_.faces().advance(text, size);
    drawLine(painter, QPointF((paper.width() - width) / 2, paper.height() - kNumberBaseline), text,
             size, drawn);
    painter.restore();

    const bool titled = titles_.bottom > titles_.top && slice.top >= titles_.bottom - kSlack;
    if (titled) {
        const std::vector<PageContents> heading = pageContents(geometry_, {titles_}, kSlack);
        paintSlice(painter, titles_, heading.front(), 0.0, drawn);
    }
    paintSlice(painter, slice, contents, titled ? titles_.bottom - titles_.top : 0.0, drawn);
}

void PageRenderer::paintSlice(QPainter& painter, const PageSlice& slice,
                              const PageContents& contents, double below, DrawnGlyphs* drawn) const
{
    painter.save();
    painter.translate(kMargin, kMargin);
    painter.scale(scale_ / kTwipsPerPoint, scale_ / kTwipsPerPoint);
    painter.translate(0, below - slice.top);
    const SheetGeometry& g = geometry_;

    // The fill pattern first, under the lines and texts.
    for (const std::uint32_t i : contents.patterned) {
        const Area& a = g.patterned()[i];
        const double top = std::max(g.y(a.row1), slice.top);
        const double bottom = std::min(g.y(a.row2 + 1), slice.bottom);
        const std::uint32_t fill = g.patternFill(i);
        if (bottom > top)
            painter.fillRect(QRectF(g.x(a.col1), top, g.x(a.col2 + 1) - g.x(a.col1), bottom - top),
                             fill == SheetGeometry::kDotted ? kPatternColour : QColor(QRgb(fill)));
    }

    for (const std::uint32_t i : contents.edges) {
        const EdgeLine& e = g.edges()[i];
        QPen pen(Qt::black, e.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        if (e.y1 == e.y2) {
            if (e.y1 < slice.top - kSlack || e.y1 > slice.bottom + kSlack)
                continue;
            painter.setPen(pen);
            painter.drawLine(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2));
        } else {
            const double top = std::max(e.y1, slice.top);
            const double bottom = std::min(e.y2, slice.bottom);
            if (bottom <= top)
                continue;
            // Cut by the page, a line ends flat at its edge.
            pen.setCapStyle(top > e.y1 || bottom < e.y2 ? Qt::FlatCap : Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(e.x1, top), QPointF(e.x2, bottom));
        }
    }

    painter.setPen(Qt::black);
    for (const std::uint32_t index : contents.texts) {
        const TextBox& t = g.texts()[index];
        if (g.y(t.box.row2 + 1) <= slice.top || g.y(t.box.row1) >= slice.bottom)
            continue;
        const double pitch = SheetGeometry::linePitch(t.fontSize);
        // The glyphs' middle on the middle of the line: CJK faces sit 0.38 em above the base.
        const double baseline = pitch / 2 + 0.38 * t.fontSize * kTwipsPerPoint;
        // Lines are evenly spaced: the first one on this page is found, not searched for.
        const double above = slice.top - kSlack - g.lineTop(t, 0);
        for (std::size_t i = above > 0 ? std::size_t(above / pitch) : 0; i < t.lineCount; ++i) {
            // Each line on the one page its top lies on: the plan cuts pages between lines.
            const double top = g.lineTop(t, i);
            if (top >= slice.bottom - kSlack)
                break;
            if (top < slice.top - kSlack)
                continue;
            const QString line = g.line(t, i).toString();
            if (line.isEmpty())
                continue;
            double x = g.left(t) + SheetGeometry::padding();
            if (t.alignRight || t.alignCenter) {
                const double advance = g.faces().advance(line, t.fontSize, t.bold);
                x = t.alignRight ? g.right(t) - SheetGeometry::padding() - advance
                                 : (g.left(t) + g.right(t) - advance) / 2;
            }
            drawLine(painter, QPointF(x, top + baseline), line, t.fontSize, drawn, t.bold);
        }
    }
    painter.restore();
}

void PageRenderer::writePages(QIODevice& device, const QString& title, DrawnGlyphs& drawn) const
{
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vitaro"));
    writer.setResolution(1200);
    const FreedMemoryKept kept;
    paint(writer, &drawn);
}

QByteArray PageRenderer::pdf(const QString& title) const
{
    QByteArray bytes;
    DrawnGlyphs drawn(geometry_.faces());
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writePages(buffer, title, drawn);
    }
    writeTextMaps(bytes, drawn.faces());
    return bytes;
}

void PageRenderer::writePdf(const QString& path, const QString& title) const
{
    using vitaro::fileerrors::Action;
    // What failed last sets errno; an error Qt found without the system says nothing.
    const auto failed = [&path](Action action) {
        throw vitaro::MessageError(
            vitaro::fileerrors::fileFailure(action, path, errno ? errno : EIO));
    };
    // Qt's writer fills the scratch file; the copy with the text maps written anew is the
    // one that replaces path. The scratch file, never committed, goes with its object.
    vitaro::io::AtomicFile scratch(path);
    vitaro::io::AtomicFile out(path);
    scratch.open().orThrow();
    out.open().orThrow();
    DrawnGlyphs drawn(geometry_.faces());
    errno = 0;
    {
        QFile file(scratch.tempPath());
        if (!file.open(QIODevice::WriteOnly))
            failed(Action::Write);
        writePages(file, title, drawn);
        if (!file.flush() || file.error() != QFileDevice::NoError)
            failed(Action::Write);
    }
    QFile in(scratch.tempPath());
    QFile copy(out.tempPath());
    if (!in.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failed(Action::Write);
    if (!writeTextMaps(in, copy, drawn.faces()) || !copy.flush())
        failed(Action::Write);
    copy.close();
    out.commit().orThrow();
}

} // namespace xl::render
