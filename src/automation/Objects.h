#pragma once

// The inside of the engine's objects, shared by the engine's own files.

#include "automation/Engine.h"
#include "automation/SheetModel.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace xl {

struct Worksheet::Impl {
    QString name;
    std::weak_ptr<Workbook> book; // expired once the sheet is deleted
    detail::SheetModel model;
    // Cells handed out by Worksheet::cell(); emptied whenever the sheet changes.
    mutable std::unordered_map<quint64, Cell> views;

    // The model, for a change: what was handed out before is no longer valid.
    detail::SheetModel& change()
    {
        views.clear();
        return model;
    }
};

struct Workbook::Impl {
    std::vector<std::shared_ptr<Worksheet>> sheets;
    QString fullName;
    int savedFormat = 0; // the format of the last save; 0 when never saved
};

struct Application::Impl {
    bool visible = false;
    bool displayAlerts = true;
    int sheetsInNewWorkbook = 1;
    bool quit = false;
    std::vector<std::shared_ptr<Workbook>> books; // the last one is the active workbook
};

namespace detail {

std::shared_ptr<Workbook> newWorkbook();

// A reference to sheet that also keeps its workbook alive, as a held sheet does in the
// application. The workbook owns its sheets and a sheet only knows its workbook weakly, so
// there is no cycle to leak.
std::shared_ptr<Worksheet> held(Worksheet& sheet);
// A new sheet at the end of book's sheets.
std::shared_ptr<Worksheet> addSheet(const std::shared_ptr<Workbook>& book, const QString& name);

} // namespace detail
} // namespace xl
