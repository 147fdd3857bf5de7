#pragma once

// Checks of a message a user reads about a file: Japanese, naming the file, saying what to do,
// with any English (a system's or library's own words) only inside parentheses.

#include <QDir>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace vitaro::test {

// What a message is left with once the file's name and everything in parentheses (full-width
// or ASCII) is taken out.
inline QString outsideParentheses(QString message, const QString& path)
{
    message.remove(QDir::toNativeSeparators(path));
    static const QRegularExpression parenthesised(QStringLiteral("（[^（）]*）|\\([^()]*\\)"));
    QString before;
    while (before != message) {
        before = message;
        message.remove(parenthesised);
    }
    return message;
}

inline bool hasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF))
            return true;
    }
    return false;
}

inline void expectUsersMessage(const QString& message, const QString& path, bool advises = true)
{
    SCOPED_TRACE(message.toStdString());
    EXPECT_TRUE(hasJapanese(message));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)));
    const QString rest = outsideParentheses(message, path);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    EXPECT_FALSE(rest.contains(latin)) << "English outside parentheses: " << rest.toStdString();
    // Says what to do, not only what went wrong.
    if (advises) {
        EXPECT_TRUE(rest.contains(QStringLiteral("ください")) ||
                    rest.contains(QStringLiteral("のままです")));
    }
}

} // namespace vitaro::test
