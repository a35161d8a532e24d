#pragma once
#include <stdexcept>

#include "platform/AnsiString.h"

// Root of every error the application object shows in its message box.
class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : message_(std::move(message)) {}
    const AnsiString& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    AnsiString message_;
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EStringListError : public Exception {
    using Exception::Exception;
};

class EOverflow : public Exception {
    using Exception::Exception;
};
