#include "TForm2.h"

namespace vitaro {

TForm2::TForm2(Dialogs& dialogs, RecordEditor& form1, QObject* parent)
    : QObject(parent), dialogs_(dialogs), form1_(form1)
{
    setObjectName(QStringLiteral("Form2"));
}

// The spreadsheet references go with the form; an instance nobody holds any more can end.
TForm2::~TForm2() = default;

} // namespace vitaro
