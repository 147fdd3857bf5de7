/*
 * Maps a column heading to its kind by looking the whole text up in a fixed table, so 開発 is a
 * phase while 開発環境 is the environment.
 */
#include "ProjectLabels.h"

#include <QHash>
#include <QString>

namespace vitaro::sheetimport {

std::optional<ColumnKind> columnKind(QStringView label)
{
    using enum ColumnKind;
    // Built once, on the first call, and shared by later calls.
    static const QHash<QString, ColumnKind> kinds = [] {
        QHash<QString, ColumnKind> k;
        // insert replaces an earlier entry, so a name listed under two kinds would take the later
        // one.
        const auto add = [&k](ColumnKind kind, std::initializer_list<const char16_t*> names) {
            for (const char16_t* name : names)
                k.insert(QString::fromUtf16(name), kind);
        };
        add(Number, {u"no", u"no.", u"番号", u"#"});
        add(Period, {u"期間", u"作業期間", u"参画期間", u"従事期間", u"開発期間", u"年月"});
        add(Start, {u"開始", u"開始年月", u"開始日", u"自"});
        add(End, {u"終了", u"終了年月", u"終了日", u"至"});
        add(Summary, {u"業務内容", u"案件概要", u"概要", u"業務概要", u"案件名", u"作業内容",
                      u"プロジェクト名", u"プロジェクト概要", u"業務名", u"内容"});
        add(Environment,
            {u"環境", u"開発環境", u"使用環境", u"os", u"db", u"サーバ", u"サーバー", u"サーバos",
             u"機種", u"ミドルウェア", u"fw", u"フレームワーク", u"ツール"});
        add(Language, {u"言語", u"開発言語", u"使用言語"});
        add(PhaseGroup, {u"担当工程", u"工程", u"作業工程", u"担当フェーズ", u"役割", u"担当"});
        add(Phase, {u"要件定義", u"要求定義",   u"調査分析",   u"業務管理",       u"基本設計",
                    u"外部設計", u"機能設計",   u"方式設計",   u"詳細設計",       u"内部設計",
                    u"製造",     u"実装",       u"開発",       u"プログラミング", u"pg",
                    u"試験",     u"テスト",     u"単体テスト", u"結合テスト",     u"総合テスト",
                    u"単体試験", u"結合試験",   u"総合試験",   u"運用",           u"保守",
                    u"運用保守", u"運用・保守", u"移行",       u"導入",           u"構築",
                    u"環境構築", u"訓練・教育", u"教育",       u"管理",           u"pm",
                    u"pmo"});
        return k;
    }();
    // The label is lowercased here but the table is not, so Latin names in it must be written in
    // lower case: OS finds os, but an entry OS would never be found.
    const auto it = kinds.constFind(label.toString().toLower());
    return it == kinds.constEnd() ? std::nullopt : std::optional(*it);
}

} // namespace vitaro::sheetimport
