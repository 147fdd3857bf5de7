#pragma once

#include "sheet/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace vitaro::sheetimport {

// Puts back the role labels of a workbook that shows, for each record, only the labels of the
// roles it has, in the roles' order. A label that is one of the sheet's labels keeps that
// label's place; the others take the free places in the order the records show them.
class RoleLabelOrder {
public:
    using Labels = std::array<QString, Record::kRoleCount>;
    explicit RoleLabelOrder(const Labels& before) : before_(before) {}

    struct Placed {
        Labels labels;
        QList<std::array<bool, Record::kRoleCount>> roles; // one a record, in order
        QStringList unplaced; // labels past the eight places, which no record can keep
    };
    // shown: the labels each record shows, in order.
    Placed place(const QList<QStringList>& shown) const;

private:
    Labels before_;
};

} // namespace vitaro::sheetimport
