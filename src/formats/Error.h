#pragma once

#include <QString>

#include <stdexcept>

namespace vitaro {

// What every error the program raises is: a message for the user, in Japanese. Both the
// program's own errors (Error, below) and the spreadsheet engine's (xl::Error) derive from
// it, so a boundary can show any of them the same way while each kind is still caught on
// its own. what() is the message in UTF-8.
class MessageError : public std::runtime_error {
public:
    explicit MessageError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// The program's own errors: a step that fails throws one, and the command's error
// boundary shows its text.
class Error : public MessageError {
public:
    using MessageError::MessageError;
};

} // namespace vitaro
