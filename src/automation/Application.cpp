/*
 * Plays the part of a spreadsheet application: CreateOleObject() makes it, Workbooks adds books or
 * reads them from CSV files, and the last book in the list counts as the active one. Showing the
 * application hands the active book's path to the opener set from outside. The opener and the
 * start hook are shared by the whole process, while the books belong to one Application.
 */
#include "automation/CsvFormat.h"
#include "automation/Objects.h"
#include "automation/SheetName.h"

#include <QFileInfo>

namespace xl {
namespace {

// Made on first use, so it exists whatever the order of static initialisation; an empty function
// means that nothing is opened.
std::function<void(const QString&)>& desktopOpener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

std::function<void(const QString&)>& startHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

Error noActiveWorkbook()
{
    return Error(QStringLiteral("開いているブックがありません。"));
}

} // namespace

void setDesktopOpener(std::function<void(const QString& path)> opener)
{
    desktopOpener() = std::move(opener);
}

void setStartHook(std::function<void(const QString& progId)> hook)
{
    startHook() = std::move(hook);
}

AppRef CreateOleObject(const QString& progId)
{
    if (progId.compare(QStringLiteral("Excel.Application"), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("オブジェクトを作成できません: \"%1\" は登録されていません。")
                        .arg(progId));
    // Runs before the application is made, so a hook that throws leaves none behind.
    if (startHook())
        startHook()(progId);
    // Must be held by a shared_ptr, because application() calls shared_from_this().
    return AppRef(std::make_shared<Application>(std::make_unique<Application::Impl>()));
}

// ---- Application

Application::Application(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Application::~Application() = default;

bool Application::visible() const
{
    return d->visible;
}

void Application::setVisible(bool visible)
{
    // Only the step from hidden to visible counts: setting true twice opens the book once, but
    // hiding and showing again opens it again.
    const bool shown = visible && !d->visible;
    d->visible = visible;
    if (!shown || d->books.empty())
        return;
    // A book last saved in another format, or not saved as a workbook at all, is not passed to the
    // opener.
    const Workbook::Impl& book = d->books.back()->impl();
    if (book.savedFormat == xlOpenXMLWorkbook && desktopOpener())
        desktopOpener()(book.fullName);
}

bool Application::displayAlerts() const
{
    return d->displayAlerts;
}

void Application::setDisplayAlerts(bool alerts)
{
    d->displayAlerts = alerts;
}

int Application::sheetsInNewWorkbook() const
{
    return d->sheetsInNewWorkbook;
}

void Application::setSheetsInNewWorkbook(int count)
{
    if (count < 1 || count > 255)
        throw Error(QStringLiteral("新しいブックのシート数は 1 から 255 までです: %1").arg(count));
    d->sheetsInNewWorkbook = count;
}

AppRef Application::application()
{
    return AppRef(shared_from_this());
}

QString Application::version() const
{
    return QStringLiteral("16.0");
}

Workbooks Application::workbooks()
{
    return Workbooks(this);
}

SheetRef Application::worksheets(int n)
{
    if (d->books.empty())
        throw noActiveWorkbook();
    return d->books.back()->worksheets(n);
}

Range Application::range(const QString& text)
{
    // Means the first sheet of the active book; with no book open, worksheets() throws.
    return worksheets(1)->range(text);
}

void Application::quit()
{
    // Held workbooks and sheets live on by their own references.
    d->books.clear();
    d->visible = false;
    d->quit = true;
}

bool Application::hasQuit() const
{
    return d->quit;
}

// ---- Workbooks

BookRef Workbooks::add()
{
    auto book = detail::newWorkbook();
    const int count = app_->sheetsInNewWorkbook();
    // Numbering starts anew in each book: a count of 3 gives Sheet1, Sheet2 and Sheet3.
    for (int i = 1; i <= count; ++i)
        detail::addSheet(book, QStringLiteral("Sheet%1").arg(i));
    app_->impl().books.push_back(book);
    return BookRef(book);
}

BookRef Workbooks::open(const QString& csvPath)
{
    const QFileInfo info(csvPath);
    auto book = detail::newWorkbook();
    auto sheet = detail::addSheet(book, detail::sheetNameFromFile(info.completeBaseName()));
    // Throws when the file cannot be read or does not fit, before the list is touched, so a copy
    // already open stays.
    detail::readCsvFile(csvPath, sheet->impl().change());
    book->impl().fullName = info.absoluteFilePath();
    // The file is read anew: a copy of it already open goes, as the file's state replaces it,
    // instead of every open of the same file keeping one more copy of it in memory.
    auto& books = app_->impl().books;
    // The new book is not in the list yet, so it cannot remove itself. Absolute paths are compared
    // as text: the same file reached through a link counts as another.
    std::erase_if(books, [&book](const std::shared_ptr<Workbook>& open) {
        return open->impl().fullName == book->impl().fullName;
    });
    books.push_back(book);
    return BookRef(book);
}

int Workbooks::count() const
{
    return int(app_->impl().books.size());
}

} // namespace xl
