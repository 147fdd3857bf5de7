#pragma once

#include "OutputSettings.h"
#include "sheet/Record.h"
#include "sheet/Sheet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace vitaro {

// The sheet as a copy shows it: the chosen records in their order (numbered 1, 2, 3 … by
// the outputs), the person hidden when anonymised, every term replaced.
struct TailoredCopy {
    Sheet sheet;
    QList<Record> records;
    QList<int> numbers; // each record's number in the sheet, from 1
    bool anonymous = false;
    bool showSex = true;
    // For an anonymised copy, what stands for the birth date: the age or its decade.
    QString ageText;
};

TailoredCopy tailorCopy(const Sheet& sheet, const QList<Record>& records,
                        const OutputSettings& settings, const QDate& date);

// Replacement terms as they are compared: NFKC and case folded, longest first.
class TermReplacer {
public:
    explicit TermReplacer(const QList<std::pair<QString, QString>>& replacements);
    bool isEmpty() const { return terms_.empty(); }
    // text with every whole occurrence of a term replaced, a longer term before a shorter one
    // that starts at the same place, left to right. 「ＡＢＣ銀行」 matches 「abc銀行」.
    QString apply(const QString& text) const;

private:
    struct Term {
        QString key;
        QString replacement;
    };
    std::vector<Term> terms_;
};

// What text is compared by: each character NFKC-normalised and case folded.
QString comparedForm(const QString& text);

// Initials proposed from a name written in Latin letters, given names first or last as they
// stand: "Taro Yamada" → "T.Y."; empty for a name with other letters.
QString proposedInitials(const QString& name);

// 「30代前半」 (30–33), 「30代半ば」 (34–36), 「30代後半」 (37–39).
QString decadeText(int age);

} // namespace vitaro
