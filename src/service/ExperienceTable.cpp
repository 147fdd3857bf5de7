/*
 * Turns experience rows into table text, for CSV and for the clipboard. Both forms take their
 * columns from the same heading and field functions. The CSV line writer hands each line to a
 * callback; the file writer gathers those lines into UTF-8 pieces, and the functions returning a
 * whole text or file append what they are handed.
 */
#include "ExperienceTable.h"

#include "formats/RecordTable.h"

#include <utility>

namespace vitaro {

QStringList experienceHeading()
{
    return {QStringLiteral("区分"),     QStringLiteral("項目"),   QStringLiteral("経験月数"),
            QStringLiteral("経験年数"), QStringLiteral("案件数"), QStringLiteral("最終年月")};
}

QStringList experienceFields(const ExperienceRow& row)
{
    return {row.kind,
            row.item,
            QString::number(row.months),
            yearsMonthsText(row.months),
            QString::number(row.projects),
            row.lastMonth.toString(QStringLiteral("yyyy/MM"))};
}

QString csvCell(const QString& field)
{
    static constexpr QStringView kFormulaStarts = u"=+-@\t\r";
    // Tested and prefixed before quoting, so the apostrophe becomes part of the cell's content:
    // =A1 is passed on as '=A1.
    if (!field.isEmpty() && kFormulaStarts.contains(field.front()))
        return records::quoteField(u'\'' + field);
    return records::quoteField(field);
}

void writeExperienceCsv(qsizetype count, const std::function<ExperienceRow(qsizetype)>& row,
                        QStringView lineEnd, const std::function<void(const QString&)>& put)
{
    auto line = [lineEnd](const QStringList& fields) {
        QString out;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += u',';
            out += csvCell(fields.at(i));
        }
        out += lineEnd;
        return out;
    };
    put(line(experienceHeading()));
    for (qsizetype i = 0; i < count; ++i)
        put(line(experienceFields(row(i))));
}

QString experienceCsv(const QList<ExperienceRow>& rows, QStringView lineEnd)
{
    QString out;
    writeExperienceCsv(
        rows.size(), [&rows](qsizetype i) { return rows.at(i); }, lineEnd,
        [&out](const QString& line) { out += line; });
    return out;
}

void writeExperienceCsvFile(qsizetype count, const std::function<ExperienceRow(qsizetype)>& row,
                            const std::function<void(const QByteArray&)>& put)
{
    constexpr qsizetype kPiece = qsizetype(1) << 16;
    QByteArray piece = QByteArrayLiteral("\xEF\xBB\xBF");
    writeExperienceCsv(count, row, u"\r\n", [&](const QString& line) {
        piece += line.toUtf8();
        // Tested only after a whole line, so no line or character is split between pieces, and a
        // piece can run past 65536 bytes.
        if (piece.size() >= kPiece)
            put(std::exchange(piece, {}));
    });
    // The remainder, which is empty when the last line has just filled a piece; without rows it is
    // the byte-order mark and heading.
    put(piece);
}

QByteArray experienceCsvFile(const QList<ExperienceRow>& rows)
{
    QByteArray out;
    writeExperienceCsvFile(
        rows.size(), [&rows](qsizetype i) { return rows.at(i); },
        [&out](const QByteArray& piece) { out += piece; });
    return out;
}

QString experienceText(const QList<ExperienceRow>& rows)
{
    auto line = [](QStringList fields) {
        // Works on the lambda's own copy. Each character is replaced singly, so a CR LF leaves two
        // blanks.
        for (QString& field : fields) {
            for (QChar& c : field)
                if (c == u'\t' || c == u'\r' || c == u'\n')
                    c = u' ';
        }
        return fields.join(u'\t') + u'\n';
    };
    QString out = line(experienceHeading());
    for (const ExperienceRow& row : rows)
        out += line(experienceFields(row));
    return out;
}

} // namespace vitaro
