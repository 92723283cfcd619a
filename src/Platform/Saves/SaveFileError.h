#pragma once

#include <stdexcept>

namespace Platform {

// Raised by the save-file library for a refused path or a failed read or write on disk.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
