/*
 * Gives engine tests string lists from literals, a fresh sheet, and the facts of a saved workbook.
 * For the facts, a Python script is started through run and the JSON it prints is parsed.
 */
#include "EngineTestSupport.h"

#include <QJsonDocument>

namespace vitaro::test {

QStringList texts(std::initializer_list<const char16_t*> list)
{
    QStringList out;
    for (const char16_t* t : list)
        out << QString::fromUtf16(t);
    return out;
}

xl::SheetRef newSheet()
{
    auto app = xl::CreateOleObject(QStringLiteral("Excel.Application"));
    return app->workbooks().add()->worksheets(1);
}

QJsonObject xlsxFacts(const QString& path, const QString& sheet)
{
    QStringList args{testDataDir() + QStringLiteral("/support/xlsx_facts.py"), path};
    if (!sheet.isEmpty())
        args << sheet;
    QByteArray out, err;
    const int code = run(python3(), args, &out, &err);
    // Covers run's negative codes too, so a Python that cannot start or times out fails here.
    if (code != 0) {
        ADD_FAILURE() << "xlsx_facts.py failed (" << code << "): " << err.toStdString();
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &parseError);
    // Also true for valid JSON that is not an object, such as an array; the message then carries
    // no parse error.
    if (!doc.isObject()) {
        ADD_FAILURE() << "xlsx_facts.py printed no JSON object: "
                      << parseError.errorString().toStdString();
        return {};
    }
    return doc.object();
}

} // namespace vitaro::test
