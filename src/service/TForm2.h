#pragma once

#include "RecordEditor.h"
#include "sheet/RecordStore.h"

#include <QObject>
#include <QString>

namespace vitaro {

// The service form: never shown. It runs the record operations of the record editor over the
// sheet's record store, and removes the working folder at the end. Nothing here shows a
// message: refusals and failures throw vitaro::Error.
class TForm2 : public QObject {
    Q_OBJECT
public:
    TForm2(RecordStore& records, RecordEditor& form1, QObject* parent = nullptr);
    ~TForm2() override;

    // The working folder of the main window, ending with "/".
    void setAppDir(const QString& appDir);
    QString AppDir;

    // Starts (true) or tells to quit (false) the record spreadsheet; a start that fails throws
    // Error with the message for the user.
    void CSVselecter_switch(bool sw);
    // Removes DirName with everything in it; the first failure stops all further deleting.
    bool ForceRemoveDir(const QString& DirName);

    // Record operations between the record editor and the record table (csvname names the
    // table; the store keeps the one table of the working folder).
    // Shows record i in the editor; false when i is not a record. sw: open the table anew.
    bool csv_set3(const QString& csvname, int i, bool sw);
    bool save_csv(const QString& csvname, int i);
    bool setinsert_csv(const QString& csvname, int i);
    bool setDelete_csv(const QString& csvname, int i);

    RecordStore& records() const { return records_; }
    RecordEditor& form1() const { return form1_; }

private:
    RecordStore& records_;
    RecordEditor& form1_;
};

} // namespace vitaro
