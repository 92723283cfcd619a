#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::Json {

// The range a number must lie in, or a list's element count, and why.
struct Bound {
    double min;
    double max;
    const char* reason;
    bool aboveMin = false;  // min itself is refused too (a speed of 0 never arrives)

    bool Holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
};

// One problem of a data file: where (a JSON pointer) and what.
struct Problem {
    std::string pointer;
    std::string text;
};

// Collects the problems found while one data file is read into its structs, so that a designer
// sees all of them at once. Problems are recorded against the JSON value they concern; the value's
// pointer is worked out when the messages are made. One collection is active per thread at a
// time; a new one hides the one before it until it ends (a file read while another is read keeps
// its problems to itself).
class ReadProblems {
public:
    ReadProblems(const nlohmann::json& document, std::string fileName);
    ~ReadProblems();
    ReadProblems(const ReadProblems&) = delete;
    ReadProblems& operator=(const ReadProblems&) = delete;

    // Records a problem with `at` in the active collection; without one it throws a json error.
    static void Add(const nlohmann::json& at, std::string text);
    // Records a problem at a pointer already known (an error raised by a nested reader).
    static void AddAt(std::string pointer, std::string text);
    // Whether a collection is active on this thread.
    static bool collecting();

    bool empty() const { return _problems.empty(); }
    std::vector<Problem> Problems() const;
    // One line per problem: "<file>: <JSON pointer> <text>".
    std::vector<std::string> Messages() const;

private:
    struct Entry {
        const nlohmann::json* at;
        std::string pointer;  // used when `at` is null
        std::string text;
    };
    const nlohmann::json& _document;
    std::string _fileName;
    std::vector<Entry> _problems;
    ReadProblems* _outer;
};

// A json error's text without its id and location, which the problem's own pointer replaces.
std::string PlainText(const nlohmann::json::exception& e);
// The location a json error names ("/a/0/b"; a missing member's own), empty when it names none.
std::string ErrorPointer(const nlohmann::json::exception& e);
std::string BoundText(const nlohmann::json& value, const Bound& bound, bool length);
// The known name nearest to `name` in edit distance.
std::string Nearest(const std::string& name, const std::set<std::string>& known);

}  // namespace Platform::Json
