#pragma once

#include <QStringView>

#include <optional>

namespace vitaro::sheetimport {

// What a column of a project table holds, by its heading.
enum class ColumnKind {
    Number,      // No.
    Period,      // 期間: start and end together
    Start,       // 開始
    End,         // 終了
    Summary,     // 業務内容, 案件概要 …: first line the summary, the rest the details
    Environment, // 環境, OS, DB, サーバ
    Language,    // 言語
    PhaseGroup,  // 担当工程, 役割: the heading over the phases, or a column of its own
    Phase,       // 要件定義, 基本設計 …: marks ○ ● ✓ under it
    Other,       // a heading the sheet has no place for
};

// The kind of a normalised heading (normalisedLabel); nullopt for a text that is no heading
// of a project table. Other is never returned: an unknown text in a heading row is Other by
// where it stands.
std::optional<ColumnKind> columnKind(QStringView label);

} // namespace vitaro::sheetimport
