#pragma once

#include "sheet/Record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace vitaro {

// The names the totals give their kinds of items: the environment and language fields'
// current names (Label6, Label7) and the current role labels (CheckBox1 to CheckBox8).
struct ExperienceNames {
    QString environment;
    QString languages;
    std::array<QString, 8> roles;
};

// The kind every role item is listed under.
QString rolesKindName();

// One item's total experience.
struct ExperienceRow {
    enum Kind { Environment, Languages, Roles };
    Kind kindOrder = Environment;
    QString kind;     // the kind's shown name
    QString item;     // the spelling used most, the first seen on a tie
    int months = 0;   // distinct calendar months covered by the records naming the item
    int projects = 0; // records naming the item
    QDate lastMonth;  // first day of the latest month covered
};

// The items of an environment or language field: split at 、 ， , ／ / ・ (and their
// half-width forms) and line breaks, but never inside parentheses, full- or half-width;
// each trimmed, empty ones left out.
QStringList splitItems(QStringView field);

// What items are compared by: NFKC, case folded, trimmed. "Ｊａｖａ" and "java" are one.
QString itemKey(QStringView item);

// Every item of every record with its total. A record covers each calendar month from its
// start's to its end's, both included; one whose end is before its start, or whose dates
// could not be read, adds nothing. Longest first; equal totals in kind order (environment,
// languages, roles), then in the order the items were first seen.
//
// Records are added one at a time and the totals kept compact, some fifty bytes an item while
// counting and thirty once finished besides its text, so a table of millions of distinct
// items is totalled within a small multiple of its size. Rows are made on demand.
class ExperienceTotals {
public:
    explicit ExperienceTotals(ExperienceNames names);
    ~ExperienceTotals();
    ExperienceTotals(ExperienceTotals&&) noexcept;
    ExperienceTotals& operator=(ExperienceTotals&&) noexcept;

    // The given rows, in their order, as totals (for rows made elsewhere).
    static ExperienceTotals fromRows(const QList<ExperienceRow>& rows);

    void add(const Record& record);
    // Totals what was added and orders it; nothing can be added afterwards.
    void finish();

    qsizetype size() const;
    // Item i in the order above.
    ExperienceRow row(qsizetype i) const;
    ExperienceRow::Kind kind(qsizetype i) const;
    QString kindName(ExperienceRow::Kind kind) const;
    QStringView item(qsizetype i) const;
    int months(qsizetype i) const;
    int projects(qsizetype i) const;
    QDate lastMonth(qsizetype i) const;
    // Whether any item is of kind.
    bool has(ExperienceRow::Kind kind) const;

private:
    struct Counting;
    struct Finished;
    const Finished& done() const;

    ExperienceNames names_;
    std::unique_ptr<Counting> counting_; // while records are added
    std::unique_ptr<Finished> finished_;
};

QList<ExperienceRow> experienceTotals(const QList<Record>& records,
                                      const ExperienceNames& names);

// 12 months as 「1年0ヶ月」.
QString yearsMonthsText(int months);

} // namespace vitaro
