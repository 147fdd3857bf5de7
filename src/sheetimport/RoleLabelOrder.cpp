#include "RoleLabelOrder.h"

#include <QHash>

namespace vitaro::sheetimport {
namespace {

// Every label shown, once, in an order that keeps each record's: a label not met before goes
// right after the one the record showed before it.
QStringList mergedOrder(const QList<QStringList>& shown)
{
    QStringList order;
    for (const QStringList& labels : shown) {
        qsizetype after = -1;
        for (const QString& label : labels) {
            const qsizetype at = order.indexOf(label);
            if (at >= 0) {
                after = at;
                continue;
            }
            order.insert(after + 1, label);
            after += 1;
        }
    }
    return order;
}

} // namespace

RoleLabelOrder::Placed RoleLabelOrder::place(const QList<QStringList>& shown) const
{
    Placed placed;
    placed.labels = before_;
    std::array<bool, Record::kRoleCount> taken{};
    QHash<QString, int> index;
    const QStringList order = mergedOrder(shown);
    // A label of the sheet keeps its place.
    for (const QString& label : order) {
        for (int k = 0; k < Record::kRoleCount; ++k) {
            if (!taken[std::size_t(k)] && before_[std::size_t(k)] == label) {
                taken[std::size_t(k)] = true;
                index.insert(label, k);
                break;
            }
        }
    }
    // The others take the free places after the last one placed before them.
    int last = -1;
    for (const QString& label : order) {
        if (index.contains(label)) {
            last = index.value(label);
            continue;
        }
        int free = -1;
        for (int k = last + 1; k < Record::kRoleCount && free < 0; ++k)
            if (!taken[std::size_t(k)])
                free = k;
        for (int k = 0; k < Record::kRoleCount && free < 0; ++k)
            if (!taken[std::size_t(k)])
                free = k;
        if (free < 0) {
            placed.unplaced << label;
            continue;
        }
        taken[std::size_t(free)] = true;
        placed.labels[std::size_t(free)] = label;
        index.insert(label, free);
        last = free;
    }
    for (const QStringList& labels : shown) {
        std::array<bool, Record::kRoleCount> roles{};
        for (const QString& label : labels)
            if (index.contains(label))
                roles[std::size_t(index.value(label))] = true;
        placed.roles << roles;
    }
    return placed;
}

} // namespace vitaro::sheetimport
