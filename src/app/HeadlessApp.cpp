/*
 * Sets Qt's environment variables before building the application object, because Qt reads them
 * during construction.
 */
#include "HeadlessApp.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace vitaro {

HeadlessApp::HeadlessApp(int& argc, char** argv, Kind kind)
{
    qputenv("QT_NO_GLIB", "1");
    if (kind == Kind::Gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Vitaro"));
}

// Defined here, where QCoreApplication is complete, as unique_ptr needs to delete it.
HeadlessApp::~HeadlessApp() = default;

} // namespace vitaro
