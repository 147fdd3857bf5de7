#pragma once

// The eleven parts of a small sheet of two records, as ZIP entries for the tests to build
// documents from, sound or damaged.

#include "DocumentFixture.h"
#include "ZipBuilder.h"

namespace vitaro::test {

inline QByteArray cp932Lines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += cp932(line) + "\r\n";
    return out;
}

inline QByteArray utf8(const char16_t* name)
{
    return QString::fromUtf16(name).toUtf8();
}

// The eleven entries of a sheet of two records, by name.
inline QList<std::pair<QByteArray, QByteArray>> sheetParts()
{
    return {
        {utf8(u"資格.txt"), cp932(QStringLiteral("基本情報技術者"))},
        {utf8(u"所有技能.txt"), cp932(QStringLiteral("C++"))},
        {utf8(u"自己紹介.txt"), QByteArray()},
        {utf8(u"職歴.txt"), QByteArray()},
        {utf8(u"基本登録情報.txt"),
         cp932Lines({QStringLiteral("職務経歴書"), QStringLiteral("山田"), QStringLiteral("東京"),
                     QStringLiteral("新宿"), QStringLiteral("大学"), QStringLiteral("1976/06/19/"),
                     QStringLiteral("男")})},
        {"TabName.txt",
         cp932Lines({QStringLiteral("資格"), QStringLiteral("技能"), QStringLiteral("案件"),
                     QStringLiteral("自己"), QStringLiteral("職歴")})},
        {"FieldName.txt", cp932Lines({QStringLiteral("期間"), QStringLiteral("概要"),
                                      QStringLiteral("環境"), QStringLiteral("言語")})},
        {"CheckBox.txt", "-1\r\n"},
        {"set.csv", "2019/04/01/,2020/03/31/,a,b,c,0,0,0,0,0,0,0,0,d\r\n"
                    "2020/04/01/,2021/03/31/,e,f,g,-1,0,0,0,0,0,0,0,h\r\n"},
        {utf8(u"項目名.txt"), QByteArray()},
        {"count.ini", "2\r\n"},
    };
}

inline QList<ZipEntrySpec> sheetEntries()
{
    QList<ZipEntrySpec> entries;
    for (const auto& [name, content] : sheetParts())
        entries << deflated(name, content);
    return entries;
}

// The sheet's entries, each with its sizes in a zip64 field.
inline QList<ZipEntrySpec> zip64Entries(Zip64 form)
{
    QList<ZipEntrySpec> entries = sheetEntries();
    for (ZipEntrySpec& e : entries)
        e.zip64 = form;
    return entries;
}

// The sheet's entries with the first part (資格.txt) marked as bzip2-compressed.
inline QList<ZipEntrySpec> bzip2Entries()
{
    QList<ZipEntrySpec> entries = sheetEntries();
    entries[0] = stored(utf8(u"資格.txt"), "BZh91AY&SY\x12\x34");
    entries[0].method = 12;
    return entries;
}

} // namespace vitaro::test
