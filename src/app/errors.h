#pragma once

#include <stdexcept>

// Our own error kinds for the categories the last-resort handler knows that have no
// standard C++ counterpart. (std::out_of_range, std::bad_alloc, std::bad_cast and
// std::regex_error stand for the others.)
struct NilObjectError : std::logic_error
{
    using std::logic_error::logic_error;
};

struct KeyNotFoundError : std::out_of_range
{
    using std::out_of_range::out_of_range;
};

struct TypeMismatchError : std::logic_error
{
    using std::logic_error::logic_error;
};

struct UnsupportedFormatError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct ShellNotRunningError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
