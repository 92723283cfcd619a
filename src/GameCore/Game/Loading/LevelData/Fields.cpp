/*
 * Gathers the problems of a JSON document while it is read, so that one pass can report them
 * together instead of stopping at the first. A ReadProblems object opens a scope; while it lives,
 * Fields objects check keys and Add notes each problem with the address of the value at fault.
 * Messages later turns those addresses into JSON pointers by searching the document. The current
 * scope and the current key recorder are kept per thread and nest, so each must be destroyed in
 * reverse order of creation on its own thread.
 */
#include "GameCore/Game/Loading/LevelData/Fields.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace GameCore::Game::Loading::LevelData {

namespace {

// The innermost open scope of this thread, or null when problems are not being collected.
thread_local ReadProblems* active = nullptr;
thread_local Fields::Recorder* recording = nullptr;

// Escapes a key for a JSON pointer, where '/' separates steps and '~' starts an escape: "a/b~c"
// becomes "a~1b~0c". A single pass keeps the '~' it writes from being escaped again.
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
    // `pointer` is shared by the whole search: each step appends to it and cuts it back to this
    // length when the branch fails. On success it is left as it stands, for example
    // "/waves/0/amount".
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

std::string Number(double v) {
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}

// Edit distance without regard to case, kept in one row. Before row[j] is overwritten it holds the
// value for one letter less of `a`, and `diagonal` saves the one to its left. "Amount" and
// "amount" are 0 apart, "amuont" and "amount" 2.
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

ReadProblems::~ReadProblems() {
    active = _outer;
}

// With no scope open, the problem goes straight to Fail, which must not return, as the next line
// uses `active`. The address is stored, not the value, so the document has to stay in place until
// Messages is called.
void ReadProblems::Add(const nlohmann::json& at, std::string text) {
    if (!active) Platform::Json::Fail(at, text);
    active->_problems.push_back({&at, std::move(text)});
}

std::vector<std::string> ReadProblems::Messages() const {
    std::vector<std::string> out;
    out.reserve(_problems.size());
    for (const Problem& p : _problems) {
        std::string pointer;
        // A value outside the document, such as one in a copy, has no address to find and shows as
        // "?"; the root's empty pointer shows as "/".
        if (!FindPointer(_document, p.at, pointer)) pointer = "?";
        out.push_back(_fileName + ": " + (pointer.empty() ? std::string("/") : pointer) + " " + p.text);
    }
    return out;
}

// Strips the library's prefixes: "[json.exception.type_error.302] (/id) type must be string"
// becomes "type must be string".
std::string PlainText(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    if (const auto id = text.find("] "); text.starts_with("[json.exception") && id != std::string_view::npos)
        text.remove_prefix(id + 2);
    if (const auto where = text.find(") "); text.starts_with("(") && where != std::string_view::npos)
        text.remove_prefix(where + 2);
    return std::string(text);
}

// With `length` the entry count is reported, otherwise the value itself: -5 against 0..100 gives
// "is -5, outside 0..100" and the reason in brackets.
std::string BoundText(const nlohmann::json& value, const Bound& bound, bool length) {
    const std::string range = bound.aboveMin
                                  ? "above " + Number(bound.min) + " and at most " + Number(bound.max)
                                  : Number(bound.min) + ".." + Number(bound.max);
    return (length ? "holds " + std::to_string(value.size()) + " entries" : "is " + value.dump()) +
           (bound.aboveMin ? ", not " : ", outside ") + range + " (" + bound.reason + ")";
}

// On a tie the first name in the set's order wins; an empty set gives an empty string.
std::string Nearest(const std::string& name, const std::set<std::string>& known) {
    std::string best;
    std::size_t bestDistance = std::string::npos;
    for (const std::string& k : known) {
        const std::size_t d = Distance(name, k);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

// A value that is no object is reported once, here; Declare and End then pass over it.
Fields::Fields(const nlohmann::json& object) : _object(object) {
    if (!object.is_object())
        ReadProblems::Add(object, std::string("must be an object, but is ") + object.type_name());
}

Fields::Recorder::Recorder() : _outer(recording) {
    recording = this;
}

Fields::Recorder::~Recorder() {
    recording = _outer;
}

const nlohmann::json* Fields::Declare(const char* key) {
    // Keys are recorded before the object is looked at, so they can be collected without valid
    // data. Only the innermost recorder gets them, and a repeated key is added once.
    if (_declared.insert(key).second && recording) recording->_keys.emplace_back(key);
    if (!_object.is_object()) return nullptr;
    const auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

// Call it after the last declaration, or fields not yet declared would be reported as unknown.
void Fields::End() const {
    if (!_object.is_object()) return;
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (_declared.count(it.key())) continue;
        std::string text = "is no known field";
        if (!_declared.empty()) text += " (did you mean '" + Nearest(it.key(), _declared) + "'?)";
        ReadProblems::Add(it.value(), text);
    }
}

}  // namespace GameCore::Game::Loading::LevelData
