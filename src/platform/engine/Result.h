#pragma once
// A value or the text of what went wrong, for problems of the outside world
// (files, servers, documents) that the caller handles.
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
public:
    static Result Ok(T value) {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    static Result Fail(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
