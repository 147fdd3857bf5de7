/*
 * Builds the user's messages from a shared frame: most give a reason in brackets followed by the
 * file's path, and the two for workbooks Excel itself can convert add instructions after it. Paths
 * go through shown() and limits through count(), so a new message should use both.
 */
#include "WorkbookErrors.h"

#include "formats/VisibleText.h"

#include <QDir>
#include <QLocale>

namespace vitaro::workbook {
namespace {

// A name with a line break or a direction mark in it cannot reshape the message.
QString shown(const QString& path)
{
    return text::visibleName(QDir::toNativeSeparators(path));
}

QString notRead(const QString& path, const QString& why)
{
    // The path is joined on last, after the callers have filled in their placeholders, so a file
    // name containing "%1" is never taken for one.
    return QStringLiteral("ブックを読み込めません（") + why + QStringLiteral("）：") + shown(path);
}

QString count(qint64 n)
{
    // Groups the digits for reading: 1000000 becomes "1,000,000".
    return QLocale(QLocale::Japanese).toString(n);
}

// Ends both messages that ask for a new copy, each of which leads into it with its own steps in
// Excel.
constexpr const char16_t* kSaveAsXlsx =
    u"「ファイル」→「名前を付けて保存」で、ファイルの種類に「Excel ブック (*.xlsx)」を選んで"
    u"保存し、保存したファイルを読み込んでください。";

} // namespace

QString workbookNotOpened(const QString& path)
{
    return QStringLiteral("ブックを開けません：") + shown(path);
}

QString workbookDamaged(const QString& path)
{
    return notRead(path, QStringLiteral("xlsx形式ではないか、壊れています"));
}

QString workbookTooLarge(const QString& path)
{
    return notRead(path, QStringLiteral("大きさが上限を超えています"));
}

QString workbookTooManyEntries(const QString& path)
{
    return notRead(path, QStringLiteral("ファイルの数が多すぎます"));
}

QString workbookTooManySheets(const QString& path, qint64 limit)
{
    return notRead(path, QStringLiteral("シートの数が上限の%1枚を超えています").arg(count(limit)));
}

QString workbookTooManyCells(const QString& path, qint64 limit)
{
    return notRead(path, QStringLiteral("セルの数が上限の%1個を超えています").arg(count(limit)));
}

QString workbookTooManyStrings(const QString& path, qint64 limit)
{
    return notRead(path, QStringLiteral("文字列の数が上限の%1個を超えています").arg(count(limit)));
}

QString workbookTextTooLong(const QString& path, qint64 limit)
{
    return notRead(path,
                   QStringLiteral("文字数が上限の%1文字を超えるセルがあります").arg(count(limit)));
}

QString workbookCellOutside(const QString& path, int maxRow, int maxColumn)
{
    // The two-argument arg() replaces both placeholders in one pass, so the first value cannot
    // disturb the second.
    return notRead(path, QStringLiteral("%1行・%2列の範囲の外にセルがあります")
                             .arg(count(maxRow), count(maxColumn)));
}

QString workbookUnknownMethod(const QString& path, unsigned long method)
{
    // The method is an identifier, not a quantity, so it is printed without count() and its digit
    // grouping.
    return notRead(path,
                   QStringLiteral("対応していない圧縮形式（方式 %1）の部分があります").arg(method));
}

QString workbookEncryptedPart(const QString& path)
{
    return notRead(path, QStringLiteral("暗号化された部分があります"));
}

QString workbookHasDocumentType(const QString& path)
{
    return notRead(path, QStringLiteral("文書型定義（DTD）を含む部分があります"));
}

QString workbookIsOldBinary(const QString& path)
{
    // The added text follows the path, so it opens with the full stop that ends the first
    // sentence.
    return notRead(path, QStringLiteral("Excel 97-2003 形式（.xls）のブックです")) +
           QStringLiteral("。Excel でこのブックを開き、") + QString::fromUtf16(kSaveAsXlsx);
}

QString workbookIsPasswordProtected(const QString& path)
{
    // The password has to be removed before saving, since a copy saved with it would be encrypted
    // again and refused the same way.
    return notRead(path, QStringLiteral("パスワードで保護されています")) +
           QStringLiteral(
               "。Excel でパスワードを入力してこのブックを開き、「ファイル」→「情報」→"
               "「ブックの保護」→「パスワードを使用して暗号化」でパスワードを消してから、") +
           QString::fromUtf16(kSaveAsXlsx);
}

} // namespace vitaro::workbook
