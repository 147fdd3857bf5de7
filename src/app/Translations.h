#pragma once

class QCoreApplication;

namespace vitaro {

// Qt's own texts (dialog buttons, file dialogs, a field's context menu) in Japanese, from the
// translations installed with Qt. Returns false when they are not installed; Qt's English
// texts stay then.
bool installQtTranslations(QCoreApplication& app);

} // namespace vitaro
