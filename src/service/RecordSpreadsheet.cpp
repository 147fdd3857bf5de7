#include "TForm2.h"

namespace vitaro {

void TForm2::CSVselecter_switch(bool sw)
{
    if (!sw) {
        // After a failed start there is nothing to tell; the callers go on either way.
        if (setExcel3)
            setExcel3->quit();
        return;
    }
    try {
        setExcel3 = xl::CreateOleObject(QStringLiteral("Excel.Application"));
        setExcel3->setVisible(false);
        setExcel3->setDisplayAlerts(false);
        setWorkbook3 = setExcel3->application();
    } catch (const xl::Error&) {
        dialogs_.showMessage(QStringLiteral("Excelを起動できません"));
        setExcel3.reset();
    }
}

} // namespace vitaro
