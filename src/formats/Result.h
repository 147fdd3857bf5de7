#pragma once

// One shape for a step that can fail without throwing: a value (or, for Result<void>, just
// success), or the reason it failed, worded for the user (Japanese, naming the file).
// ok, reason and the bool test read the same on every Result; the value is reached like an
// optional's.

#include "Error.h"

#include <QString>

#include <optional>
#include <utility>

namespace vitaro {

// A failure on its way into a Result of any type.
struct Failure {
    QString reason;
};

template <class T = void>
class Result {
public:
    Result(T value) : value_(std::move(value)) {} // NOLINT: a value is a success
    Result(Failure failure) : ok(false), reason(std::move(failure.reason)) {} // NOLINT
    static Result success(T value) { return Result(std::move(value)); }
    static Result failure(QString why) { return Result(Failure{std::move(why)}); }

    bool ok = true;
    QString reason; // empty when ok

    explicit operator bool() const { return ok; }
    bool has_value() const { return ok; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return *std::move(value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    template <class U>
    T value_or(U&& fallback) const&
    {
        return ok ? *value_ : T(std::forward<U>(fallback));
    }
    // The value; throws Error with the reason when there is none.
    const T& orThrow() const&
    {
        if (!ok)
            throw Error(reason);
        return *value_;
    }
    std::optional<T> toOptional() const& { return ok ? value_ : std::nullopt; }
    // The failure, to pass on as a Result of another type.
    Failure asFailure() const { return Failure{reason}; }

    friend bool operator==(const Result& r, const T& value) { return r.ok && *r.value_ == value; }

private:
    std::optional<T> value_;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok(false), reason(std::move(failure.reason)) {} // NOLINT
    static Result success() { return {}; }
    static Result failure(QString why) { return Result(Failure{std::move(why)}); }

    bool ok = true;
    QString reason; // empty when ok

    explicit operator bool() const { return ok; }
    // Throws Error with the reason when the step failed.
    void orThrow() const
    {
        if (!ok)
            throw Error(reason);
    }
    Failure asFailure() const { return Failure{reason}; }
};

} // namespace vitaro
