/*
 * Collects the problems met while reading a JSON document, so that one pass can report many of
 * them instead of stopping at the first. Constructing a ReadProblems makes it the thread's active
 * collector, and the static Add and AddAt store into it or throw when there is none. Entries hold
 * either a node's address or a ready pointer; addresses become JSON pointers only when Problems or
 * Messages is called, so the document must still be in place then. The remaining functions word
 * the messages.
 */
#include "Platform/Json/ReadProblems.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>

#include "Platform/Json/Fields.h"

namespace Platform::Json {

namespace {

thread_local ReadProblems* active = nullptr;

// Escapes a key for use in a JSON pointer, where '/' separates the steps and '~' starts an escape:
// "a/b~c" becomes "a~1b~0c".
std::string Escaped(std::string_view token) {
    std::string out;
    for (char ch : token) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

// The pointer of `target` within `at`, found by address: the structs keep no path of their own.
bool FindPointer(const nlohmann::json& at, const nlohmann::json* target, std::string& pointer) {
    if (&at == target) return true;
    // Each failed branch is cut back to this length, so that only the steps leading to the target
    // remain.
    const std::size_t length = pointer.size();
    if (at.is_array()) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            pointer += "/" + std::to_string(i);
            if (FindPointer(at[i], target, pointer)) return true;
            pointer.resize(length);
        }
    } else if (at.is_object()) {
        for (auto it = at.begin(); it != at.end(); ++it) {
            pointer += "/" + Escaped(it.key());
            if (FindPointer(it.value(), target, pointer)) return true;
            pointer.resize(length);
        }
    }
    return false;
}

// Fifteen digits keep a bound such as 0.1 from printing as 0.10000000000000001.
std::string Number(double v) {
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}

// Edit distance ignoring case, kept in a single row: "Sped" and "speed" are 1 apart.
std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Here row[j] still holds the value for the shorter prefix of a, while row[j - 1] is
            // already updated; diagonal saves the value that update overwrote.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

ReadProblems::ReadProblems(const nlohmann::json& document, std::string fileName)
    : _document(document), _fileName(std::move(fileName)), _outer(active) {
    active = this;
}

// Collectors nest, so they must be destroyed in the reverse order of their construction, on the
// same thread.
ReadProblems::~ReadProblems() {
    active = _outer;
}

void ReadProblems::Add(const nlohmann::json& at, std::string text) {
    // Fail throws, so without a collector the first problem ends the read; with one, the caller
    // carries on after this returns.
    if (!active) Fail(at, text);
    active->_problems.push_back({&at, std::string(), std::move(text)});
}

void ReadProblems::AddAt(std::string pointer, std::string text) {
    if (!active) throw nlohmann::json::other_error::create(501, pointer + " " + text, nullptr);
    active->_problems.push_back({nullptr, std::move(pointer), std::move(text)});
}

bool ReadProblems::collecting() {
    return active != nullptr;
}

std::vector<Problem> ReadProblems::Problems() const {
    std::vector<Problem> out;
    out.reserve(_problems.size());
    for (const Entry& p : _problems) {
        std::string pointer = p.pointer;
        // A node outside the document gives "?", and the root, whose pointer is empty, is shown as
        // "/".
        if (p.at && !FindPointer(_document, p.at, pointer)) pointer = "?";
        out.push_back({pointer.empty() ? std::string("/") : pointer, p.text});
    }
    return out;
}

std::vector<std::string> ReadProblems::Messages() const {
    std::vector<std::string> out;
    for (const Problem& p : Problems()) out.push_back(_fileName + ": " + p.pointer + " " + p.text);
    return out;
}

// Strips the library's prefix and the location: "[json.exception.type_error.302] (/a) type must be
// number" becomes "type must be number".
std::string PlainText(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    if (const auto id = text.find("] "); text.starts_with("[json.exception") && id != std::string_view::npos)
        text.remove_prefix(id + 2);
    if (const auto where = text.find(") "); text.starts_with("(") && where != std::string_view::npos)
        text.remove_prefix(where + 2);
    return std::string(text);
}

std::string ErrorPointer(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    if (const auto id = text.find("] "); text.starts_with("[json.exception") && id != std::string_view::npos)
        text.remove_prefix(id + 2);
    std::string pointer;
    if (const auto where = text.find(") "); text.starts_with("(") && where != std::string_view::npos) {
        pointer = std::string(text.substr(1, where - 1));
        text.remove_prefix(where + 2);
    }
    // A missing member is reported at its object; name the member itself.
    if (e.id == 403) {
        const auto open = text.find("key '");
        const auto close = text.rfind("' not found");
        if (open != std::string_view::npos && close != std::string_view::npos && close > open + 5)
            pointer += "/" + Escaped(text.substr(open + 5, close - open - 5));
    }
    return pointer;
}

// With `length` the entry count is reported instead of the value. A value of 12 against 0 to 10
// reads "is 12, outside 0..10", followed by the reason.
std::string BoundText(const nlohmann::json& value, const Bound& bound, bool length) {
    const std::string range = bound.aboveMin
                                  ? "above " + Number(bound.min) + " and at most " + Number(bound.max)
                                  : Number(bound.min) + ".." + Number(bound.max);
    return (length ? "holds " + std::to_string(value.size()) + " entries" : "is " + value.dump()) +
           (bound.aboveMin ? ", not " : ", outside ") + range + " (" + bound.reason + ")";
}

std::string Nearest(const std::string& name, const std::set<std::string>& known) {
    std::string best;
    std::size_t bestDistance = std::string::npos;
    for (const std::string& k : known) {
        const std::size_t d = Distance(name, k);
        // The strict comparison lets the alphabetically first name win a tie; an empty set gives
        // an empty string.
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

}  // namespace Platform::Json
