#include "CounterFile.h"

#include "Error.h"
#include "LinesFile.h"

#include <QFileInfo>

namespace vitaro::counter {

int readCount(const QStringList& lines)
{
    if (lines.isEmpty())
        throw Error(QStringLiteral("リストのインデックスが範囲を超えています (0)"));
    const QString& line = lines.first();
    bool ok = false;
    // An optional sign and decimal digits; no blanks, no other forms.
    static const auto isDecimal = [](const QString& s) {
        qsizetype i = (s.startsWith(u'-') || s.startsWith(u'+')) ? 1 : 0;
        if (i >= s.size())
            return false;
        for (; i < s.size(); ++i)
            if (s[i] < u'0' || s[i] > u'9')
                return false;
        return true;
    };
    const int value = isDecimal(line) ? line.toInt(&ok) : 0;
    // ok is still false when the form was wrong, and toInt clears it for digits beyond int, such
    // as 2147483648, so both cases end here.
    if (!ok)
        throw Error(u'\'' + line + QStringLiteral("\' は有効な整数値ではありません。"));
    return value;
}

int Reading::countOrThrow() const
{
    if (!count)
        throw Error(reason);
    return *count;
}

Reading read(const QString& path)
{
    Reading r;
    r.exists = QFileInfo::exists(path);
    auto file = lines::readLinesFile(path);
    if (!file) {
        r.reason = file.reason;
        return r;
    }
    r.lines = std::move(*file);
    try {
        // r.lines is already set, so the lines survive a bad count.
        r.count = readCount(*r.lines);
    } catch (const Error& e) {
        r.reason = e.message();
    }
    return r;
}

QStringList withCount(QStringList lines, int value)
{
    if (lines.isEmpty())
        lines.append(QString());
    lines[0] = QString::number(value);
    return lines;
}

} // namespace vitaro::counter
