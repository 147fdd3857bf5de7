#pragma once

#include <QString>

namespace vitaro::about {

// The two addresses the About window opens: the latest version and the support mail.
inline const QString kDownloadUrl = QStringLiteral("https://vitaro.example.jp/Free/Vitaro.zip");
inline const QString kSupportMail = QStringLiteral("support@vitaro.example.jp");

} // namespace vitaro::about
