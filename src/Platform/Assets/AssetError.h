#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// A data asset that cannot be read: malformed JSON, a field of the wrong shape, or a resource
// path that leaves the assets folder.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, const std::string& message)
        : std::runtime_error(Describe(file, field, message)),
          _file(std::move(file)),
          _field(std::move(field)) {}

    // The asset's file (or, for a refused path, the path as given).
    const std::string& file() const { return _file; }
    // JSON pointer of the offending field ("/waves/2/delay"); empty when the fault is not in one
    // field (a syntax error, the document as a whole, a refused path).
    const std::string& field() const { return _field; }

private:
    static std::string Describe(const std::string& file, const std::string& field,
                                const std::string& message) {
        std::string s = "data asset '" + file + "'";
        if (!field.empty()) s += ", field '" + field + "'";
        return s + ": " + message;
    }

    std::string _file;
    std::string _field;
};

}  // namespace Platform
