/*
 * Turns failures of file, document and workbook work into Japanese messages. An errno is looked up
 * in one table that yields both the reason and the advice; fileFailure() joins these after the
 * words for the action, and folderNotListed() uses the same layout. The document messages put a
 * fixed text before the path or before a reason the caller supplies. Nothing here keeps state, so
 * callers save errno themselves and pass it in.
 */
#include "FileErrors.h"

#include "Document.h"
#include "VisibleText.h"

#include <QDir>
#include <QLocale>

#include <array>
#include <cerrno>
#include <cstring>

namespace vitaro::fileerrors {
namespace {

// A name with a line break or a direction mark in it cannot reshape the message.
QString shown(const QString& path)
{
    return text::visibleName(QDir::toNativeSeparators(path));
}

// The system's own words for err, for the parentheses.
QString systemWords(int err)
{
    // strerror() may hand out a buffer that its next call overwrites, so the text is copied into a
    // QString at once.
    return QString::fromLocal8Bit(std::strerror(err));
}

// reason has no closing mark because systemReason() and fileFailure() add text after it; advice
// ends the message and brings its own 。
struct SystemText {
    int err;
    const char16_t* reason;
    const char16_t* advice;
};

constexpr const char16_t* kTryAgain = u"しばらくしてから、もう一度行ってください。";

// The first row with a matching number wins, so a second row for the same errno would never be
// used. EEXIST advises a retry because createTemp() in FileIo.cpp reports it after 100 random
// names were all taken.
constexpr std::array kSystemTexts = {
    SystemText{ENOENT, u"ファイルまたはフォルダがありません",
               u"場所と名前を確かめてください。"},
    SystemText{ENOTDIR, u"途中にフォルダではなくファイルがあります",
               u"場所を確かめてください。"},
    SystemText{EISDIR, u"ファイルではなくフォルダです",
               u"別の名前を選ぶか、そのフォルダを移してください。"},
    SystemText{EACCES, u"アクセスが許可されていません",
               u"ファイルとフォルダの権限を確かめるか、別の場所を選んでください。"},
    SystemText{EPERM, u"この操作は許可されていません",
               u"ファイルとフォルダの権限を確かめるか、別の場所を選んでください。"},
    SystemText{EROFS, u"読み取り専用の場所です",
               u"書き込める場所を選んでください。"},
    SystemText{ENOSPC, u"ディスクの空きがありません",
               u"不要なファイルを削除して空きを作ってから、もう一度行ってください。"},
    SystemText{EDQUOT, u"ディスクの使用量の上限に達しています",
               u"不要なファイルを削除して空きを作ってから、もう一度行ってください。"},
    SystemText{EFBIG, u"ファイルが大きすぎます", u"別の場所を選んでください。"},
    SystemText{EIO, u"ディスクの読み書きでエラーが起きました",
               u"ディスクや接続を確かめてから、もう一度行ってください。"},
    SystemText{EEXIST, u"同じ名前のファイルがすでにあります", kTryAgain},
    SystemText{ENAMETOOLONG, u"名前が長すぎます", u"短い名前を選んでください。"},
    SystemText{ELOOP, u"リンクがたどれません", u"場所を確かめてください。"},
    SystemText{EMFILE, u"開いているファイルが多すぎます",
               u"ほかのプログラムを閉じてから、もう一度行ってください。"},
    SystemText{ENFILE, u"開いているファイルが多すぎます",
               u"ほかのプログラムを閉じてから、もう一度行ってください。"},
    SystemText{EBUSY, u"ほかのプログラムが使用中です",
               u"使っているプログラムを閉じてから、もう一度行ってください。"},
    SystemText{ETXTBSY, u"ほかのプログラムが使用中です",
               u"使っているプログラムを閉じてから、もう一度行ってください。"},
    SystemText{ENOMEM, u"メモリが足りません",
               u"ほかのプログラムを閉じてから、もう一度行ってください。"},
    SystemText{ENOTEMPTY, u"フォルダが空ではありません", u"フォルダの中身を確かめてください。"},
    SystemText{EXDEV, u"別のディスクへは移せません", u"同じディスクの場所を選んでください。"},
};

// Gives nullptr for a number without a row; systemReason() and systemAdvice() each have a fallback
// for that.
const SystemText* find(int err)
{
    for (const SystemText& t : kSystemTexts) {
        if (t.err == err)
            return &t;
    }
    return nullptr;
}

QString verbFor(Action action, const QString& path)
{
    const QString quoted = u'「' + shown(path) + u'」';
    switch (action) {
    case Action::Read:
        return quoted + QStringLiteral("を読み込めませんでした");
    case Action::Create:
        return quoted + QStringLiteral("を書き込むための一時ファイルを作成できませんでした");
    case Action::Write:
        return quoted + QStringLiteral("に書き込めませんでした");
    case Action::Replace:
        return quoted + QStringLiteral("を新しい内容に置き換えられませんでした");
    case Action::Remove:
        return quoted + QStringLiteral("を削除できませんでした");
    case Action::CreateFolder:
        return quoted + QStringLiteral("というフォルダを作成できませんでした");
    }
    // Reached only with a value outside the enumerators; with no default case, compilers can warn
    // when a new Action has no text.
    return quoted;
}

struct PartText {
    QStringView entry;
    const char16_t* name;
};

// The parts whose file names do not say in Japanese what they hold.
constexpr std::array kPartNames = {
    PartText{document::kTabNames, u"タブの名前"},
    PartText{document::kFieldNames, u"案件の欄の名前"},
    PartText{document::kRoleGroupShown, u"担当範囲の表示"},
    PartText{document::kRoleLabels, u"担当範囲の項目名"},
    PartText{document::kRecordTable, u"案件一覧"},
    PartText{document::kCounter, u"案件数"},
};

} // namespace

// EINVAL, for example, has no row: on Linux it becomes システムのエラー 22 が起きました, and the system's own
// words in the parentheses still tell what it was.
QString systemReason(int err)
{
    const SystemText* t = find(err);
    const QString reason = t ? QString::fromUtf16(t->reason)
                             : QStringLiteral("システムのエラー %1 が起きました").arg(err);
    return reason + u'（' + systemWords(err) + u'）';
}

QString systemAdvice(int err)
{
    const SystemText* t = find(err);
    return QString::fromUtf16(t ? t->advice : kTryAgain);
}

// err comes by value, so building the strings cannot change the number reported, even if errno
// moves meanwhile.
QString fileFailure(Action action, const QString& path, int err)
{
    return verbFor(action, path) + u'：' + systemReason(err) + u'。' + systemAdvice(err);
}

QString partName(QStringView entryName)
{
    // The table is searched first, so a listed entry gets its own name even if it ends in .txt.
    // The match is exact, case included.
    for (const PartText& p : kPartNames) {
        if (p.entry == entryName)
            return QString::fromUtf16(p.name);
    }
    // 4 is the length of .txt: 資格.txt gives 資格. A folder in front of the name stays.
    if (entryName.endsWith(u".txt"))
        return entryName.chopped(4).toString();
    return entryName.toString();
}

QString partNotRead(QStringView entryName)
{
    return QStringLiteral("ファイルを開けませんでした：文書の「%1」がないか、読み込めません。"
                          "この部分は新規作成したときの内容のままです。")
        .arg(partName(entryName));
}

QString documentNotWritten(const QString& why)
{
    return QStringLiteral("経歴書ファイルを作成できません：") + why;
}

QString folderMissing(const QString& folder)
{
    return QStringLiteral("フォルダがありません：") + shown(folder) +
           QStringLiteral("。作業フォルダが削除された可能性があります。もう一度行ってください。");
}

QString folderNotListed(const QString& folder, int err)
{
    return QStringLiteral("フォルダを読めません：") + shown(folder) + u'：' + systemReason(err) +
           u'。' + systemAdvice(err);
}

QString zipWriteFailed(const QString& entryName, int code)
{
    const QString what = entryName.isEmpty()
                             ? QStringLiteral("文書をひとつのファイルにまとめられませんでした")
                             : u'「' + entryName + QStringLiteral("」を圧縮できませんでした");
    // .arg() applies to the literal alone, before the + joins it to what, so a %1 inside an entry
    // name is left as it is.
    return what + QStringLiteral("（ZIP error %1）。メモリが足りない可能性があります。"
                                 "ほかのプログラムを閉じてから、もう一度保存してください。")
                      .arg(code);
}

QString documentNotOpened(const QString& path)
{
    return QStringLiteral("経歴書ファイルを開けません：") + shown(path);
}

QString documentDamaged(const QString& path)
{
    return QStringLiteral("経歴書ファイルを読み込めません（ZIP形式ではないか、壊れています）：") +
           shown(path);
}

QString documentTooManyEntries(const QString& path)
{
    return QStringLiteral("経歴書ファイルを読み込めません（ファイルの数が多すぎます）：") +
           shown(path);
}

QString documentTooManyRecords(const QString& path, int limit)
{
    // The limit is filled in before the path is added, so a %1 in the path stays untouched. The
    // Japanese locale groups digits: 10000 reads 10,000.
    return QStringLiteral("経歴書ファイルを読み込めません（経歴の数が上限の%1件を超えています）：")
               .arg(QLocale(QLocale::Japanese).toString(limit)) +
           shown(path);
}

QString documentTooLarge(const QString& path)
{
    return QStringLiteral("経歴書ファイルを読み込めません（展開後の大きさが上限を超えています）：") +
           shown(path);
}

QString documentNotUnpacked(const QString& why)
{
    return QStringLiteral("経歴書ファイルを展開できません：") + why;
}

QString folderNotCreated(const QString& folder)
{
    return QStringLiteral("フォルダを作成できません：") + shown(folder);
}

QString writerReason(WriterFailure kind, const QString& libraryText)
{
    // Stays empty for a value outside the enumerators. The texts carry no final 。 because
    // workbookNotSaved() adds one after the reason.
    QString reason;
    switch (kind) {
    case WriterFailure::Memory:
        reason = QStringLiteral("メモリが足りません。"
                                "ほかのプログラムを閉じてから、もう一度行ってください");
        break;
    case WriterFailure::Output:
        reason = QStringLiteral("ファイルを書き出せませんでした。ディスクの空きと、"
                                "その場所に書き込めるかを確かめてください");
        break;
    case WriterFailure::Other:
        reason = QStringLiteral("ブックの書き出しに失敗しました。"
                                "内容を確かめて、もう一度行ってください");
        break;
    }
    return libraryText.isEmpty() ? reason : reason + u'（' + libraryText + u'）';
}

QString workbookNotSaved(const QString& path, const QString& reason)
{
    // Both places are filled in one pass, so a %2 inside the path is not replaced by the reason,
    // as it would be with two chained .arg() calls.
    return QStringLiteral("ブックを保存できません：「%1」：%2。").arg(shown(path), reason);
}

} // namespace vitaro::fileerrors
