/*
 * Gives out a workbook's sheets by 1-based number and sets up ownership. The workbook owns its
 * sheets, and each sheet refers back weakly, which avoids a cycle that would keep both alive.
 * held() makes up for the weak link when a sheet goes to a caller.
 */
#include "automation/Objects.h"

namespace xl {

Workbook::Workbook(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Workbook::~Workbook() = default;

int Workbook::sheetsCount() const
{
    return int(d->sheets.size());
}

SheetRef Workbook::worksheets(int n) const
{
    if (n < 1 || n > int(d->sheets.size()))
        throw Error(QStringLiteral("ワークシート %1 はありません (シート数 %2)。")
                        .arg(n)
                        .arg(d->sheets.size()));
    return detail::held(*d->sheets[std::size_t(n - 1)]);
}

QString Workbook::fullName() const
{
    return d->fullName;
}

namespace detail {

std::shared_ptr<Workbook> newWorkbook()
{
    return std::make_shared<Workbook>(std::make_unique<Workbook::Impl>());
}

std::shared_ptr<Worksheet> held(Worksheet& sheet)
{
    struct Holder {
        std::shared_ptr<Workbook> book;
        std::shared_ptr<Worksheet> sheet;
    };
    auto self = sheet.shared_from_this();
    auto holder = std::make_shared<Holder>(Holder{sheet.impl().book.lock(), self});
    // The pointer addresses the sheet but owns the Holder, so a caller keeping just the sheet
    // keeps its workbook alive too. For a removed sheet the book in it is null.
    return std::shared_ptr<Worksheet>(holder, self.get());
}

std::shared_ptr<Worksheet> addSheet(const std::shared_ptr<Workbook>& book, const QString& name)
{
    auto impl = std::make_unique<Worksheet::Impl>();
    impl->name = name;
    impl->book = book;
    auto sheet = std::make_shared<Worksheet>(std::move(impl));
    book->impl().sheets.push_back(sheet);
    return sheet;
}

} // namespace detail
} // namespace xl
