/*
 * Makes text harmless to a terminal before writing it, for the program's own output and, once the
 * handler is installed, for Qt's log messages.
 */
#include "ConsoleText.h"

#include "formats/VisibleText.h"

#include <QtGlobal>

namespace vitaro {
namespace {

void consoleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    printToConsole(stderr, qFormatLogMessage(type, context, message) + u'\n');
}

} // namespace

QString consoleText(const QString& text)
{
    QString lines = text;
    // Pairs go first: replacing lone CRs first would turn each CR LF into two line feeds.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    QString out;
    out.reserve(lines.size());
    for (const QChar ch : std::as_const(lines)) {
        const char16_t c = ch.unicode();
        if (c == u'\n' || !text::isControl(c)) {
            out += ch;
            continue;
        }
        // Padded to two digits: U+0007 gives "7", then "07", and is written as \x07.
        out += QStringLiteral("\\x") + QString::number(c, 16).rightJustified(2, u'0');
    }
    return out;
}

void printToConsole(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = consoleText(text).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Flushed at once, so the text is not left in the buffer if the run ends abruptly.
    std::fflush(stream);
}

void installConsoleMessageHandler()
{
    qInstallMessageHandler(consoleMessage);
}

} // namespace vitaro
