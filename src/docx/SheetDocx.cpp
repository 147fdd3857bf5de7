/*
 * Turns a tailored skill sheet into a Word file. docxParts drives one DocxBody through the
 * personal details, the free texts, the experience totals and the project table, then puts the
 * resulting document beside fixed parts read from Qt resources and generated title properties.
 * writeDocx zips those parts into the temporary path of an atomic file and commits it only when
 * each step has succeeded. Failures are thrown; characters left out of the body merely add a note
 * for the caller.
 */
#include "SheetDocx.h"

#include "DocxBody.h"
#include "formats/FileErrors.h"
#include "formats/FileIo.h"
#include "formats/VisibleText.h"
#include "service/ExperienceTotals.h"
#include "service/SheetFacts.h"
#include "submission/ProjectPeriod.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <cerrno>

// Outside any namespace, as the resource initialiser must be.
static void initTemplateResources()
{
    // Registers the compiled-in resource explicitly, as is needed when it sits in a static
    // library. Repeating the call for each part does no harm.
    Q_INIT_RESOURCE(docx);
}

namespace vitaro::docx {
namespace {

// Throws when the template is absent, so a caller never gets an empty part in its place.
QByteArray templatePart(const QString& name)
{
    initTemplateResources();
    QFile file(QStringLiteral(":/docx/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw MessageError(QStringLiteral("Word 文書のひな形がありません: ") + name);
    return file.readAll();
}

QString shown(const QString& text)
{
    return text.trimmed();
}

Para paragraphOf(const QString& style, Align align = Align::Start, int size = 0)
{
    Para p;
    p.style = style;
    p.align = align;
    p.keepNext = style == u"SectionHeading"; // a heading stays with what it heads
    p.size = size;
    return p;
}

// The grey, centred cell shared by the tables' headings and the labels of the personal details.
Cell labelCell(bool middle)
{
    Cell c;
    c.shaded = true;
    c.align = Align::Center;
    c.middle = middle;
    return c;
}

void header(DocxBody& body, const TailoredCopy& copy, const submission::Options& options)
{
    const Sheet& s = copy.sheet;
    // A title of nothing but spaces counts as missing and gets the default heading.
    body.paragraph(shown(s.title).isEmpty() ? QStringLiteral("スキルシート") : shown(s.title),
                   paragraphOf(QStringLiteral("Title"), Align::Center));
    body.paragraph(submission::asOfText(options.date), paragraphOf({}, Align::End, 18));
    // An age text given in the options wins over the one computed from the birth date.
    const QString age = options.ageText.isEmpty() ? submission::ageText(s.birthDate, options.date)
                                                  : options.ageText;
    const Cell label = labelCell(true);
    Cell value;
    value.middle = true;
    Cell centred = value;
    centred.align = Align::Center;
    // The five fixed columns add up to 8300, and the last takes the rest of the text width: 10204
    // - 8300 = 1904.
    body.beginTable({1300, 4000, 900, 1200, 900, kTextWidth - 8300});
    body.beginRow();
    body.cell({QStringLiteral("氏名")}, label);
    Cell name = value;
    // Each row must fill six grid columns. Without the two cells for sex, the name takes their
    // place: 1 + 3 + 1 + 1.
    name.span = options.showSex ? 1 : 3;
    body.cell({shown(s.name)}, name);
    body.cell({QStringLiteral("年齢")}, label);
    body.cell({age}, centred);
    if (options.showSex) {
        body.cell({QStringLiteral("性別")}, label);
        body.cell({shown(s.sex)}, centred);
    }
    body.endRow();
    Cell wide = value;
    // One label and five columns of value make up the six.
    wide.span = 5;
    const auto fieldRow = [&](const QString& what, const QString& text) {
        body.beginRow();
        body.cell({what}, label);
        body.cell({text}, wide);
        body.endRow();
    };
    fieldRow(QStringLiteral("最寄駅"), shown(s.nearestStation));
    fieldRow(QStringLiteral("最終学歴"), shown(s.lastEducation));
    if (options.showAddress)
        fieldRow(QStringLiteral("住所"), shown(s.address));
    body.endTable();
}

void texts(DocxBody& body, const Sheet& s)
{
    // Pairs a tab number with its text. Tab 3 is absent because projects() writes it as a table,
    // after the experience totals. The pointers refer into s and are used only within this call.
    const std::pair<int, const QString*> sections[] = {
        {1, &s.qualifications}, {2, &s.skills}, {4, &s.selfPresentation}, {5, &s.workHistory}};
    for (const auto& [tab, text] : sections) {
        // The heading is written even for an empty text, which then gives one empty paragraph.
        body.paragraph(s.tabCaption(tab), paragraphOf(QStringLiteral("SectionHeading")));
        body.paragraph(*text);
    }
}

// Sorts the totals into three lists by kind, keeping the first six of each in the order they
// arrive, and writes them as one table. With no rows at all, the heading is left out as well.
void experience(DocxBody& body, const TailoredCopy& copy)
{
    const Sheet& s = copy.sheet;
    constexpr int kLeading = 6;
    std::vector<ExperienceRow> kinds[3];
    for (const ExperienceRow& r : experienceTotals(copy.records, experienceNames(s))) {
        // Role totals are shown only together with the role columns of the project table.
        if (r.kindOrder == ExperienceRow::Roles && !s.roleGroupShown)
            continue;
        // kindOrder is used directly as an index, so it has to stay within 0 to 2; a further kind
        // needs a larger array.
        if (int(kinds[r.kindOrder].size()) < kLeading)
            kinds[r.kindOrder].push_back(r);
    }
    if (kinds[0].empty() && kinds[1].empty() && kinds[2].empty())
        return;
    body.paragraph(QStringLiteral("技術要素・経験年数"),
                   paragraphOf(QStringLiteral("SectionHeading")));
    // The other three columns take 5600, which leaves 10204 - 5600 = 4604 for the item.
    body.beginTable({1800, kTextWidth - 5600, 1900, 1900});
    const Cell label = labelCell(false);
    body.beginRow(true);
    for (const char16_t* h : {u"区分", u"項目", u"経験年数", u"最終年月"})
        body.cell({QString::fromUtf16(h)}, label);
    body.endRow();
    Cell centred;
    centred.align = Align::Center;
    for (const auto& list : kinds) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const ExperienceRow& r = list[i];
            body.beginRow();
            // The kind is named on the first row of its group only; the rows below it get an empty
            // cell to keep the columns in step.
            body.cell({i == 0 ? r.kind : QString()});
            body.cell({r.item});
            body.cell({yearsMonthsText(r.months)}, centred);
            body.cell({r.lastMonth.isValid() ? r.lastMonth.toString(QStringLiteral("yyyy/MM"))
                                             : QString()},
                      centred);
            body.endRow();
        }
    }
    body.endTable();
}

void projects(DocxBody& body, const TailoredCopy& copy, const submission::Options& options)
{
    const Sheet& s = copy.sheet;
    body.paragraph(s.tabCaption(3), paragraphOf(QStringLiteral("SectionHeading")));
    // A sheet without projects keeps the heading but gets no table.
    if (copy.records.isEmpty())
        return;
    const bool roles = s.roleGroupShown;
    constexpr int kRole = 220;
    // The role columns take their room from the description column, so the table stays as wide as
    // the text. That column has 5234 without roles and 220 less for each role.
    const int roleWidth = roles ? Record::kRoleCount * kRole : 0;
    std::vector<int> widths{620, 1750, kTextWidth - 620 - 1750 - 1350 - 1250 - roleWidth, 1350, 1250};
    if (roles)
        widths.insert(widths.end(), Record::kRoleCount, kRole);
    body.beginTable(widths);
    const Cell label = labelCell(true);
    body.beginRow(true);
    body.cell({QStringLiteral("No.")}, label);
    body.cell({s.fieldNames.at(0)}, label);
    body.cell({QStringLiteral("業務内容")}, label);
    body.cell({s.recordFieldName(1)}, label);
    body.cell({s.recordFieldName(2)}, label);
    // The grid has Record::kRoleCount role columns, so roleLabels here and r.roles below must each
    // yield that many cells, or the rows would not match it.
    if (roles) {
        Cell vertical = label;
        // One character a line: the narrow column sets the label top to bottom, as in the
        // PDF, and the row grows to hold it.
        vertical.narrow = true;
        vertical.middle = false;
        // Half-points, so 8 pt.
        vertical.size = 16;
        vertical.align = Align::Start;
        for (const QString& role : s.roleLabels)
            body.cell({role}, vertical);
    }
    body.endRow();
    Cell centred;
    centred.align = Align::Center;
    Cell work;
    work.boldFirst = true;
    for (qsizetype i = 0; i < copy.records.size(); ++i) {
        const Record& r = copy.records[i];
        body.beginRow();
        body.cell({QString::number(i + 1)}, centred);
        body.cell(linesOf(submission::periodText(r, options.date)));
        // The summary has to be the first entry, because boldFirst sets just that one in bold.
        // Empty details are not passed to linesOf, which would add an empty line.
        QStringList lines{r.summary};
        if (!r.details.isEmpty())
            lines += linesOf(r.details);
        body.cell(lines, work);
        body.cell({r.environment});
        body.cell({r.language});
        Cell mark = centred;
        mark.narrow = true;
        // A role that is not set still gets its empty cell, or the later marks would slide to the
        // left.
        if (roles)
            for (const bool set : r.roles)
                body.cell({set ? QStringLiteral("○") : QString()}, mark);
        body.endRow();
    }
    body.endTable();
}

// The title is written through the XML writer, which escapes characters such as & and <.
QByteArray coreProperties(const QString& title)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    const QString cp =
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    xml.writeNamespace(cp, QStringLiteral("cp"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeStartElement(cp, QStringLiteral("coreProperties"));
    xml.writeTextElement(dc, QStringLiteral("title"), title);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

QList<std::pair<QString, QByteArray>> docxParts(const TailoredCopy& copy,
                                                const submission::Options& options,
                                                const QString& title, bool* dropped)
{
    DocxBody body;
    header(body, copy, options);
    texts(body, copy.sheet);
    experience(body, copy);
    projects(body, copy, options);
    // The flag read below is complete at this point, as all the text has been written. It covers
    // the body only, not the title in the core properties.
    const QByteArray document = body.finish();
    if (dropped)
        *dropped = body.droppedCharacters();
    // The names are the entry paths inside the zip package; writeDocx adds the entries in this
    // order.
    return {
        {QStringLiteral("[Content_Types].xml"), templatePart(QStringLiteral("content-types.xml"))},
        {QStringLiteral("_rels/.rels"), templatePart(QStringLiteral("package-rels.xml"))},
        {QStringLiteral("word/document.xml"), document},
        {QStringLiteral("word/_rels/document.xml.rels"), templatePart(QStringLiteral("document-rels.xml"))},
        {QStringLiteral("word/styles.xml"), templatePart(QStringLiteral("styles.xml"))},
        {QStringLiteral("word/settings.xml"), templatePart(QStringLiteral("settings.xml"))},
        {QStringLiteral("word/footer1.xml"), templatePart(QStringLiteral("footer1.xml"))},
        {QStringLiteral("docProps/core.xml"), coreProperties(title)},
        {QStringLiteral("docProps/app.xml"), templatePart(QStringLiteral("app.xml"))},
    };
}

void writeDocx(const TailoredCopy& copy, const submission::Options& options, const QString& title,
               const QString& path, QStringList& notes)
{
    using vitaro::fileerrors::Action;
    bool dropped = false;
    // Built before the output is opened, so a missing template throws before any file is touched.
    const auto parts = docxParts(copy, options, title, &dropped);
    io::AtomicFile out(path);
    out.open().orThrow();
    // A zip call can fail without setting errno; a code of 0 is then reported as a general I/O
    // error.
    const auto failed = [&path](int code) {
        throw MessageError(fileerrors::fileFailure(Action::Write, path, code ? code : EIO));
    };
    // Cleared so that a value left by some earlier call is not reported as the reason.
    errno = 0;
    zipFile zip = zipOpen64(QFile::encodeName(out.tempPath()).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        failed(errno);
    // After the first failure the remaining zip calls are skipped by the short circuit, and the
    // loop runs out without writing more.
    bool ok = true;
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        const QByteArray utf8 = name.toUtf8();
        ok = ok && zipOpenNewFileInZip64(zip, utf8.constData(), &info, nullptr, 0, nullptr, 0,
                                         nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // Taken before zipClose, which may change errno.
    const int saved = errno;
    // zipClose stands first in the condition so that it runs after a failed entry too and releases
    // the zip handle.
    if (zipClose(zip, nullptr) != ZIP_OK || !ok)
        failed(saved);
    // Comes after zipClose, which writes the central directory; before that the file is not a
    // complete zip.
    out.commit().orThrow();
    // Added last, so a save that fails leaves no note behind.
    if (dropped)
        notes << QStringLiteral("XML に書けない制御文字は除いて Word 文書に出力しました");
}

QString docxWrittenMessage(const QString& fileName)
{
    return QStringLiteral("Word 文書に出力しました：") +
           text::visibleName(QDir::toNativeSeparators(fileName));
}

} // namespace vitaro::docx
