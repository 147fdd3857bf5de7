/*
 * Turns rows of strings into comma-separated text and back, and does the same for the dates and
 * role flags kept in such fields. Writing goes through appendField(), which decides on quotes
 * field by field; reading goes through forEachField(), whose fields parseTable() gathers into
 * rows. Fields stay plain strings here, and neither direction checks how many a row has.
 */
#include "RecordTable.h"

#include "TextCodec.h"

namespace vitaro::records {

// Quotes are added only where needed: a,b becomes "a,b" and 5" becomes "5""", while plain text is
// copied as it is.
void appendField(QString& out, QStringView field)
{
    bool needs = false;
    for (QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
            needs = true;
            break;
        }
    }
    if (!needs) {
        out += field;
        return;
    }
    out += u'"';
    for (QChar c : field) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

QString quoteField(QStringView field)
{
    QString out;
    out.reserve(field.size() + 2);
    appendField(out, field);
    return out;
}

QString formatTable(const Table& table)
{
    QString out;
    for (const Row& row : table) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += u',';
            appendField(out, row[i]);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

void forEachField(QStringView text, const FieldSink& sink)
{
    qsizetype row = 0, column = 0;
    QString field;
    // The field is set back to empty after the move because the loop tests field.isEmpty() to tell
    // whether a quote opens a quoted field.
    const auto emit = [&] {
        sink(row, column++, std::move(field));
        field = QString();
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool rowOpen = false; // something of the current row has been read
    while (i < n) {
        const QChar c = text[i];
        // A quote opens a quoted field only at the start; in ab"c it is an ordinary character. The
        // text "a,b"x,c gives the fields a,bx and c.
        if (c == u'"' && field.isEmpty()) {
            // A quoted field: runs to the closing quote; "" is one quote.
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += text[i++];
            }
            // Marks the row as begun even when the quotes hold nothing, so that "" at the end of
            // the text still yields an empty field.
            rowOpen = true;
            if (!closed)
                break;
            // Text after the closing quote up to the separator belongs to the field, as a
            // spreadsheet application reads it.
            while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
                field += text[i++];
            continue;
        }
        if (c == u',') {
            emit();
            // After a comma another field is due: "a," at the end of the text gives "a" and an
            // empty field.
            rowOpen = true;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            // An empty line therefore becomes a row with one empty field.
            emit();
            ++row;
            column = 0;
            rowOpen = false;
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
            continue;
        }
        field += c;
        rowOpen = true;
        ++i;
    }
    // Sends the last field when the text does not finish with a line end; after a line end nothing
    // is open and no extra row appears.
    if (rowOpen || !field.isEmpty())
        emit();
}

Table parseTable(QStringView text, qsizetype fieldsKept)
{
    Table table;
    forEachField(text, [&table, fieldsKept](qsizetype row, qsizetype column, QString&& field) {
        // Rows are counted without gaps and each sends at least one field, so this holds just at a
        // row's first field. Fields past fieldsKept are still parsed, but dropped here.
        if (row == table.size())
            table.append(Row());
        if (fieldsKept < 0 || column < fieldsKept)
            table.last().append(std::move(field));
    });
    return table;
}

QByteArray encodeTable(const Table& table)
{
    return text::encode(formatTable(table), text::Encoding::Cp932);
}

Table decodeTable(const QByteArray& bytes, qsizetype fieldsKept)
{
    return parseTable(text::decode(bytes).text, fieldsKept);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd/"));
}

// Leading zeros are optional, so "2024/4/1" reads like "2024/04/01/". Blanks are accepted only
// around the whole date, not beside the inner slashes.
std::optional<QDate> readDateText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == u' ')
            ++i;
    };
    // Reads ASCII digits from i onward. One digit too many fails the whole date instead of being
    // left for the next part, and the limit also keeps value far from overflow.
    auto number = [&](int maxDigits) -> std::optional<int> {
        int value = 0;
        int digits = 0;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            if (++digits > maxDigits)
                return std::nullopt;
            value = value * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    };
    skipBlanks();
    const auto year = number(4);
    if (!year || i >= n || text[i] != u'/')
        return std::nullopt;
    ++i;
    const auto month = number(2);
    if (!month || i >= n || text[i] != u'/')
        return std::nullopt;
    ++i;
    const auto day = number(2);
    if (!day)
        return std::nullopt;
    if (i < n && text[i] == u'/')
        ++i;
    skipBlanks();
    // Whatever is left over, such as a time after the date, makes the text no date.
    if (i != n)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid() || *year < 1)
        return std::nullopt;
    return date;
}

QString roleFlag(bool set)
{
    return set ? QStringLiteral("-1") : QStringLiteral("0");
}

// The comparison is exact: "1", an empty field or "-1" with a blank beside it all read as clear.
bool readRoleFlag(QStringView text)
{
    return text == u"-1";
}

} // namespace vitaro::records
