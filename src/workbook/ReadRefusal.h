#pragma once

#include "WorkbookReader.h"

#include <QString>

namespace vitaro::workbook {

// Why reading a workbook stopped. The parts of the reader raise it without knowing the file;
// read() turns it into the user's message, which names the file.
class Refusal {
public:
    enum class Kind {
        Damaged,
        TooLarge,
        TooManyEntries,
        TooManySheets,
        TooManyCells,
        TooManyStrings,
        TextTooLong,
        CellOutside,
        UnknownMethod,
        EncryptedPart,
        DocumentType,
        OldBinary,
        PasswordProtected,
    };

    explicit Refusal(Kind kind, unsigned long method = 0) : kind_(kind), method_(method) {}
    Kind kind() const { return kind_; }
    QString message(const QString& path, const ReadLimits& limits) const;

private:
    Kind kind_;
    unsigned long method_; // of UnknownMethod: the compression method's number
};

[[noreturn]] inline void refuse(Refusal::Kind kind)
{
    throw Refusal(kind);
}

[[noreturn]] inline void damaged()
{
    throw Refusal(Refusal::Kind::Damaged);
}

} // namespace vitaro::workbook
