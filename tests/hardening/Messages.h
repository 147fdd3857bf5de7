#pragma once

// What the program tells a person when it refuses a hostile or careless input, as the
// hardening tests look for it (each is the start of the message; a path follows).

#include <QString>

namespace vitaro::test {

inline const QString kDone = QStringLiteral("処理が完了しました");
inline const QString kDamaged =
    QStringLiteral("経歴書ファイルを読み込めません（ZIP形式ではないか、壊れています）");
inline const QString kTooMany =
    QStringLiteral("経歴書ファイルを読み込めません（ファイルの数が多すぎます）");
inline const QString kTooBig =
    QStringLiteral("経歴書ファイルを読み込めません（展開後の大きさが上限を超えています）");
inline const QString kBzip2 = QStringLiteral(
    "経歴書ファイルを読み込めません（資格.txt は対応していない圧縮形式 bzip2 で圧縮されています）");
inline const QString kOverDocument =
    QStringLiteral("開いている経歴書ファイルには出力できません。別の名前を選んでください：");
inline const QString kExportIntoWorkingFolder =
    QStringLiteral("作業フォルダの中には出力できません。別の場所を選んでください：");
inline const QString kSaveIntoWorkingFolder =
    QStringLiteral("作業フォルダの中には保存できません。別の場所を選んでください：");
inline const QString kOpenFromWorkingFolder =
    QStringLiteral("作業フォルダの中の経歴書ファイルは開けません：");
inline const QString kInterrupted = QStringLiteral("処理を中断しました");

} // namespace vitaro::test
