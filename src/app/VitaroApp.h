#pragma once

#include <QString>

#include <memory>

namespace vitaro {

class Dialogs;
class TForm1;
class TForm2;
class TForm3;

// The composition root: the three forms of a run, made in their order (the main window,
// the service form, the About window) and wired to each other.
class Forms {
public:
    // programDir: where the working folder is made (the program's own folder in the
    // program, a temporary one in tests).
    Forms(Dialogs& dialogs, const QString& programDir);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TForm1& form1() const { return *Form1; }
    TForm2& form2() const { return *Form2; }
    TForm3& form3() const { return *Form3; }

private:
    // Destroyed in reverse: the About window (a child of the main window) first.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
};

// The program's folder, where a portable copy keeps its working folder.
QString programFolder();

// Sends the spreadsheet engine's "show the saved workbook" to the desktop's opener.
void installDesktopOpener(Dialogs& dialogs);
void removeDesktopOpener();

} // namespace vitaro
