#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// A data asset that cannot be read: malformed JSON, a field of the wrong shape, or a resource
// path that leaves the assets folder.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, const std::string& message)
        : std::runtime_error(Describe(file, field, message)),
          _file(std::move(file)),
          _field(std::move(field)),
          _problems{{_field.empty() ? "/" : _field, message}} {}

    // Every problem a read of the file found (at least one), each at its JSON pointer ("/" for
    // the document as a whole).
    struct Problem {
        std::string pointer;
        std::string text;
    };
    AssetError(std::string file, std::vector<Problem> problems)
        : std::runtime_error(Describe(file, problems)),
          _file(std::move(file)),
          _field(problems.empty() || problems.front().pointer == "/" ? std::string()
                                                                     : problems.front().pointer),
          _problems(std::move(problems)) {}

    // The asset's file (or, for a refused path, the path as given).
    const std::string& file() const { return _file; }
    // JSON pointer of the offending field ("/waves/2/delay"); empty when the fault is not in one
    // field (a syntax error, the document as a whole, a refused path).
    const std::string& field() const { return _field; }
    const std::vector<Problem>& problems() const { return _problems; }

private:
    static std::string Describe(const std::string& file, const std::string& field,
                                const std::string& message) {
        std::string s = "data asset '" + file + "'";
        if (!field.empty()) s += ", field '" + field + "'";
        return s + ": " + message;
    }
    static std::string Describe(const std::string& file, const std::vector<Problem>& problems) {
        if (problems.size() == 1)
            return Describe(file, problems.front().pointer == "/" ? "" : problems.front().pointer,
                            problems.front().text);
        std::string s = "data asset '" + file + "':";
        for (const Problem& p : problems) s += "\n  " + p.pointer + " " + p.text;
        return s;
    }

    std::string _file;
    std::string _field;
    std::vector<Problem> _problems;
};

}  // namespace Platform
