#pragma once

#include "formats/TextCodec.h"
#include "submission/SheetOutputs.h"
#include "service/FileStamp.h"
#include "service/RecordEditor.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace vitaro {

class CommandActions;
class Dialogs;
class RecentFiles;
class RecordListPanel;
class RecordStore;
class RecordUndo;
class RecoveryKeeper;
class SheetChanges;
class SkillTotalsWindow;
class TForm2;
class TForm3;
struct OutputFinding;
class WorkingFolder;

// The main window, which is also the sheet in memory: every item of the sheet is the content
// of one of its controls, named as the commands name them. The command handlers live in files
// by subsystem (NewSheet, CaptionCommands, RecordCommands, DocumentCommands, ExportCommand).
class TForm1 : public QWidget, public RecordEditor {
    Q_OBJECT
public:
    // programDir: the folder the working folder is made in when it is writable.
    TForm1(Dialogs& dialogs, const QString& programDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // Set by the composition root once the other two forms exist.
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    Dialogs& dialogs() const { return dialogs_; }
    // The window's commands, one action each, which its buttons trigger.
    CommandActions& commands() const { return *commands_; }
    // Undo and redo of the record commands.
    RecordUndo& recordUndo() const { return *recordUndo_; }
    // The sheet's records: the record table and counter of the working folder.
    RecordStore& records() const { return *records_; }
    // Starts the record spreadsheet afresh; a start that fails is told, and the window goes on.
    void restartRecordSpreadsheet();

    // ---- header ------------------------------------------------------------------------
    QFrame* Panel1 = nullptr;
    QLineEdit* Edit2 = nullptr; // title
    QLineEdit* Edit1 = nullptr; // name
    QDateEdit* DateTimePicker1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // sex: "男", "女" or nothing chosen
    QLineEdit* Edit8 = nullptr;     // address
    QLineEdit* Edit9 = nullptr;     // nearest station
    QLineEdit* Edit3 = nullptr;     // last education
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // ---- page area ---------------------------------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QPlainTextEdit* Memo5 = nullptr;

    // ---- project record editor (TabSheet3) ---------------------------------------------
    QFrame* Panel2 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button16 = nullptr;
    QComboBox* ComboBox3 = nullptr; // move target
    QPushButton* Button14 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button11 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* NoLabel = nullptr;
    QComboBox* ComboBox2 = nullptr; // record number
    QLineEdit* Label4 = nullptr;    // field-name boxes
    QLineEdit* Label5 = nullptr;
    QLineEdit* Label6 = nullptr;
    QLineEdit* Label7 = nullptr;
    QLineEdit* Label8 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QDateEdit* DateTimePicker3 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QPushButton* Button4 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    RecordListPanel* RecordList = nullptr; // 案件一覧, beside the record editor

    // ---- fields ------------------------------------------------------------------------
    bool sw = false;    // the first show has run
    QString AppDir;     // the working folder, ending with "/"
    int count_i = 0;    // current project record, from 1; 0 for none (a new record)
    // While there is no current record: the record a new one is inserted after by 挿入, and
    // that 手前 and 後ろ step from (0: before the first).
    int newRecordAfter = 0;
    QString CSV_No;     // ComboBox2's text at the last key press in it
    QString CSV_No2;    // the same for ComboBox3
    int count = 0;      // records written by the export
    // The encoding Memo1, Memo2, Memo4 and Memo5 were last read in from a document: each is
    // saved in it again (New keeps it). And the name chosen at the last save of this run.
    std::array<text::Encoding, 4> SectionEncodings{text::Encoding::Cp932, text::Encoding::Cp932,
                                                   text::Encoding::Cp932, text::Encoding::Cp932};
    QString LastSaveName;
    // The document file the sheet was last opened from or saved to in this run; empty for a
    // new sheet. 上書き保存 writes to it, asking first when someone else wrote it since.
    QString DocumentFile;

    // The documents opened and saved last and the folder the file dialogs start in.
    RecentFiles& recentFiles() const { return *recentFiles_; }
    void setRecentFiles(std::unique_ptr<RecentFiles> recent);

    // ---- unsaved work ------------------------------------------------------------------
    // Whether the sheet differs from what the last New, open or save left; the window's
    // modified mark ("*" in its title) follows it.
    SheetChanges& changes() const { return *changes_; }
    // Compares the sheet again once a command has run.
    void commandFinished();
    // Before a changed sheet is closed or replaced: 「経歴書は保存されていません。保存しますか？」.
    // True when the caller may go on (はい and the save succeeded, or いいえ); false to stay
    // (キャンセル, or the save did not succeed). An unchanged sheet asks nothing.
    bool maySetSheetAside();
    // From now on a changed sheet keeps a recovery copy in folder.
    void enableRecovery(const QString& folder);
    RecoveryKeeper* recovery() const { return recovery_; }
    // Offers the copies of runs that ended without saving; the chosen one opens as a changed
    // sheet under its document's file name.
    void OfferRecovery();
    // The end of a desktop session. When the session lets the program ask: the question,
    // true to let the session end; the window then closes without asking again, unless the
    // sheet changes meanwhile. When it does not: true, and the window will close without a
    // question, keeping the recovery copy of a changed sheet.
    bool settleForSessionEnd(bool mayAsk);
    // Closes without a question, for an end the user did not ask for here (a signal, the
    // session): a changed sheet keeps its recovery copy.
    void closeWithoutQuestion();

    // ---- the sheet's items as text -------------------------------------------------------
    QCheckBox* CheckBox(int n) const; // n = 1..8; nullptr for any other n (asserted)
    // Tab captions, n = 1..5 for TabSheet1..TabSheet5.
    QString TabCaption(int n) const;
    void setTabCaption(int n, const QString& caption);
    // The sex item: the chosen entry, or "" when none; any other text chooses none.
    QString SexText() const;
    void setSexText(const QString& text);
    // The role group and Button4 are shown and hidden together.
    bool RoleGroupShown() const;
    void setRoleGroupShown(bool shown);

    // RecordEditor: the record input controls; memo text with CR LF between lines.
    QDate date(Date which) const override;
    void setDate(Date which, const QDate& value) override;
    QString text(Text which) const override;
    void setText(Text which, const QString& value) override;
    bool checked(int box) const override;
    void setChecked(int box, bool value) override;

    // For a run that never shows the window: the memos hold the texts they are given as
    // they are, without laying them out.
    void holdTextsUntilShown();

    // ---- handlers ----------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();

    void Button8Click(); // New
    void NewSheetClick(); // the New command: the question, then New
    void Button9Click(); // About, modal
    void Button4Click(); // role group title and labels
    // The record editor's field names (期間, 概要, OS, 言語, 概要詳細), asked in turn.
    void RenameFieldsClick();
    // One field name, asked for a double click or a right click on its box.
    void renameField(QLineEdit* box);
    void Button11Click(); // show or hide the role group
    // A press of any button but the left on the page control or the first tab renames the
    // active tab.
    void TabSheet1MouseDown(Qt::MouseButton Button);

    void Button2Click(); // save a document under a name the user picks
    // Save to the document's own file when it has one; otherwise as Button2Click.
    void SaveInPlaceClick();
    void Button5Click(); // open a document
    // The open command after its dialog: also what opens a document named at start-up.
    void OpenDocumentFile(const QString& FileName);
    void Button3Click(); // export a workbook
    // The sheet laid out as the export lays it out: as a PDF file, in a print preview, on a
    // printer.
    void ExportPdfClick();
    void ExportDocxClick();
    // 取り込み: a new sheet from a workbook chosen, after the review window.
    void ImportWorkbookClick();
    // The same with the workbook named (a workbook dropped on the window).
    void ImportNamedWorkbook(const QString& fileName);
    void PrintPreviewClick();
    void PrintClick();
    // The experience totals window for the sheet as saved in the record table.
    void SkillTotalsClick();
    // Shows record n in the record editor, as choosing its number does.
    void ShowRecord(int n);
    // The project list's way to another record: record n is read into the editor and becomes
    // the current one, as when its number is chosen in the NO box, after the question about a
    // draft (also a draft of record n itself). True when record n is shown as stored; false
    // when the user chose to stay. A number outside the table is refused with
    // 「n」は範囲を超えています。 Run inside the command boundary.
    bool GoToRecord(int n);

    // ---- drafts ------------------------------------------------------------------------
    // Whether the record editor holds changes that no record command stored.
    bool holdsDraft();
    // Stores the draft as 上書 does, as one step of undo; throws its refusal.
    void storeDraft();
    // Before the editor shows another record: without a draft, true. With one, the
    // question 「編集中の案件の変更は保存されていません。上書きしますか？」: はい stores it first
    // (its refusal or failure is thrown), いいえ drops it, both true; キャンセル gives false.
    bool mayLeaveRecord();
    // Takes the user to the place a finding of the checks before output names.
    void showPlace(const OutputFinding& finding);

    // ---- feedback ----------------------------------------------------------------------
    // The title names the document: 「山田太郎.vtr[*] - 」 (「無題」 for a new sheet) before
    // the caption, and the window's file path is the document's.
    void showDocumentName();
    // Confirms what a command did in the status bar for a while.
    void tell(const QString& text);
    QStatusBar* StatusBar = nullptr;
    // The layout and settings of an output, asked with the last ones shown first and
    // remembered; nullopt when the user cancelled.
    std::optional<OutputRequest> chooseOutput();
    // The checks before an output of copy as request makes it (with the leak scan of an
    // anonymised copy): true when there are no findings or the user chose to output it as it is.
    bool sheetReadyForOutput(const OutputRequest& request, const TailoredCopy& copy);
    // The three steps every output begins with: its settings asked, the copy made, the checks
    // passed; nullopt when the user stopped at one of them.
    struct OutputJob {
        OutputRequest request;
        TailoredCopy copy;
    };
    std::optional<OutputJob> prepareOutput();
    // A file for an output of the extension ext (".pdf") under filter, proposed as the
    // copy's name in the last folder; nullopt when the dialog was cancelled.
    std::optional<QString> chooseOutputFile(const QString& filter, const QString& ext,
                                            const OutputJob& job);
    // Opens a document named by the recent list or a drop; one that no longer exists is
    // refused with a message.
    void OpenNamedFile(const QString& FileName);

    void Button1Click();
    void Button6Click();
    void Button7Click();
    void Button10Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    // 元に戻す and やり直し of the record commands (RecordUndo).
    void UndoClick();
    void RedoClick();
    // Called only for the user's changes (typing or choosing), never for the program's; the
    // key handlers run before the key takes effect.
    void ComboBox2Change();
    void ComboBox2KeyDown();
    void ComboBox3Change();
    void ComboBox3KeyDown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Saves to the document's own file, or under a name the user picks; true when the whole
    // document was written. A document written by someone else since this sheet was opened
    // or saved is replaced only when the user says so.
    bool saveInPlace();
    bool saveAs();
    // Opens source as the open command does; the sheet then belongs to documentFile. A
    // recovered sheet is changed until saved and stays out of the recent documents.
    void loadDocument(const QString& source, const QString& documentFile, bool recovered);
    // After the record files were replaced (an open, an import): the number boxes offer the
    // records and record 1 is current and loaded. Returns the error of loading it, for the
    // caller to raise once the sheet is settled.
    std::exception_ptr showRecordsFromStart(int recordCount);
    // The import of the workbook fileName: read, reviewed, then a new sheet.
    void importWorkbook(const QString& fileName);
    void buildHeader();
    void buildPages();
    void buildProjectTab(QWidget* tab);
    void setUpTabOrder();
    void setUpAccessibility();
    void connectCommands();
    // The sheet saved into fileName; false when the document could not be written.
    bool saveDocumentTo(const QString& fileName);
    // Runs a handler inside the error boundary of a command.
    void command(void (TForm1::*handler)());

    Dialogs& dialogs_;
    QString programDir_;
    std::unique_ptr<WorkingFolder> workingFolder_;
    std::unique_ptr<RecordStore> records_;
    CommandActions* commands_ = nullptr; // owned by the window
    RecordUndo* recordUndo_ = nullptr;   // owned by the window
    std::unique_ptr<RecentFiles> recentFiles_;
    // The output profiles, kept in the recent files' settings; made when first needed.
    std::unique_ptr<class OutputProfiles> outputProfiles_;
    SheetChanges* changes_ = nullptr;     // owned by the window
    RecoveryKeeper* recovery_ = nullptr;  // owned by the window; none until enabled
    // DocumentFile as it was on disk when the sheet was last opened from it or saved to it.
    std::optional<FileStamp> documentStamp_;
    bool closeWithoutAsking_ = false;
    // The sheet as the user let it go at a session's end (saved, or not to be saved).
    std::optional<std::size_t> settledSheet_;
    QPointer<SkillTotalsWindow> skillTotals_;
    std::array<QCheckBox*, 8> checkBoxes_{};
    std::array<QPlainTextEdit*, 5> tabMemos_{}; // the memo filling each tab, or nullptr
};

} // namespace vitaro
