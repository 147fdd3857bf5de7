#pragma once

#include "ImportedSheet.h"

#include <QStringView>

#include <optional>

namespace vitaro::sheetimport {

// What a label of a sheet's header asks for: a field of the sheet, or an item the sheet has
// no place for but the import must still account for.
enum class HeaderItem {
    Name,
    Reading, // フリガナ: the sheet keeps no reading
    BirthDate,
    Age, // only consistent with a birth date, never stored
    Sex,
    Address,
    NearestStation,
    LastEducation,
    Qualifications,
    Skills,
    SelfPresentation,
    WorkHistory,
};

// The item of a normalised label (normalisedLabel), or nullopt when it is none of them.
std::optional<HeaderItem> headerItem(QStringView label);

// The field an item fills; nullopt for Reading and Age.
std::optional<Field> fieldOf(HeaderItem item);

// Items whose values run over several cells, one line each, up to the next label.
bool takesLines(HeaderItem item);

// A sheet's title as agencies head their forms (「技術経歴書」, 「スキルシート」).
bool isTitle(QStringView label);

} // namespace vitaro::sheetimport
