#pragma once
// User-facing errors: what() is the message the error box shows.
#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
    ~EConvertError() override;
};

class ERangeError : public std::runtime_error {
public:
    explicit ERangeError(const std::string& message) : std::runtime_error(message) {}
    ~ERangeError() override;
};

class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& message) : std::runtime_error(message) {}
    ~EInOutError() override;
};

// An automation object that cannot be created, or a member call it rejects.
class EOleError : public std::runtime_error {
public:
    explicit EOleError(const std::string& message) : std::runtime_error(message) {}
    ~EOleError() override;
};
