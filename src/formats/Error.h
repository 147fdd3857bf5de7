#pragma once

#include <QString>

#include <stdexcept>

namespace vitaro {

// The program's own errors: a step that fails throws one, and the command's error
// boundary shows its text. what() is the message in UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace vitaro
