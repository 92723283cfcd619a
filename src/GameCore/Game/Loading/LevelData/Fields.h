#pragma once

#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"

namespace GameCore::Game::Loading::LevelData {

// The range a number must lie in, or a list's element count, and why.
struct Bound {
    double min;
    double max;
    const char* reason;
    bool aboveMin = false;  // min itself is refused too (a speed of 0 never arrives)

    bool Holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
};

// Collects the problems found while one level file is read into its structs, so that a designer
// sees all of them at once. Problems are recorded against the JSON value they concern; the value's
// pointer is worked out when the messages are made. One collection is active per thread at a time.
class ReadProblems {
public:
    ReadProblems(const nlohmann::json& document, std::string fileName);
    ~ReadProblems();
    ReadProblems(const ReadProblems&) = delete;
    ReadProblems& operator=(const ReadProblems&) = delete;

    // Records a problem with `at` in the active collection; without one it throws a json error.
    static void Add(const nlohmann::json& at, std::string text);

    bool empty() const { return _problems.empty(); }
    // One line per problem: "<file>: <JSON pointer> <text>".
    std::vector<std::string> Messages() const;

private:
    struct Problem {
        const nlohmann::json* at;
        std::string text;
    };
    const nlohmann::json& _document;
    std::string _fileName;
    std::vector<Problem> _problems;
    ReadProblems* _outer;
};

// A json error's text without its id and location, which the problem's own pointer replaces.
std::string PlainText(const nlohmann::json::exception& e);
std::string BoundText(const nlohmann::json& value, const Bound& bound, bool length);
// The known name nearest to `name` in edit distance.
std::string Nearest(const std::string& name, const std::set<std::string>& known);

namespace detail {
using Platform::Json::detail::IsVector;
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t N, class U, glm::qualifier Q>
struct IsGlmVector<glm::vec<N, U, Q>> : std::true_type {};
}  // namespace detail

// One value read into `out`. A number goes through the checked conversion and is held to
// `bound`; a list's count is held to `bound` and its elements to `element`; a point or a pair
// (a glm vector) is a list of exactly its count of numbers, each held to `bound`; a struct reads
// itself through its from_json. A problem is recorded and leaves `out` as it was.
template <class T>
void ReadValue(const nlohmann::json& v, T& out, const std::optional<Bound>& bound = {},
               const std::optional<Bound>& element = {}) {
    if constexpr (detail::IsOptional<T>::value) {
        typename T::value_type value = out.value_or(typename T::value_type{});
        ReadValue(v, value, bound, element);
        out = value;
    } else if constexpr (detail::IsGlmVector<T>::value) {
        constexpr std::size_t n = static_cast<std::size_t>(T::length());
        if (!v.is_array() || v.size() != n) {
            ReadProblems::Add(v, "must be a list of " + std::to_string(n) + " numbers, but is " + v.dump());
            return;
        }
        T value = out;
        for (std::size_t i = 0; i < n; ++i) ReadValue(v[i], value[static_cast<glm::length_t>(i)], bound);
        out = value;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!v.is_array()) {
            ReadProblems::Add(v, std::string("must be a list, but is ") + v.type_name());
            return;
        }
        if (bound && !bound->Holds(static_cast<double>(v.size()))) {
            ReadProblems::Add(v, BoundText(v, *bound, true));
            return;
        }
        T list(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) ReadValue(v[i], list[i], element);
        out = std::move(list);
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        // Judged on the file's number first, so that one past the type still names its bound.
        if (bound && v.is_number() && !bound->Holds(v.get<double>())) {
            ReadProblems::Add(v, BoundText(v, *bound, false));
            return;
        }
        T value{};
        try {
            value = Platform::Json::Get<T>(v);
        } catch (const nlohmann::json::exception& e) {
            ReadProblems::Add(v, PlainText(e));
            return;
        }
        out = value;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        if ((std::is_same_v<T, bool> && !v.is_boolean()) ||
            (std::is_same_v<T, std::string> && !v.is_string())) {
            ReadProblems::Add(v, std::string("must be a ") +
                                     (std::is_same_v<T, bool> ? "boolean" : "string") + ", but is " +
                                     v.type_name());
            return;
        }
        out = v.get<T>();
    } else {
        from_json(v, out);
    }
}

// The members of one object of a level file. Each field is declared once, where it is read:
// required or optional (an optional field keeps the default its struct gives it), with its
// bound. End() refuses every member nothing declared, naming the nearest declared one.
class Fields {
public:
    explicit Fields(const nlohmann::json& object);

    template <class T>
    void Required(const char* key, T& out, const std::optional<Bound>& bound = {},
                  const std::optional<Bound>& element = {}) {
        if (const nlohmann::json* v = Declare(key)) {
            ReadValue(*v, out, bound, element);
        } else if (_object.is_object()) {
            ReadProblems::Add(_object, std::string("needs the field '") + key + "'");
        }
    }

    // A missing or null member keeps `out`'s default.
    template <class T>
    void Optional(const char* key, T& out, const std::optional<Bound>& bound = {},
                  const std::optional<Bound>& element = {}) {
        const nlohmann::json* v = Declare(key);
        if (v && !v->is_null()) ReadValue(*v, out, bound, element);
    }

    // A member the files may carry (a note for the designer) that nothing reads.
    void Allowed(const char* key) { Declare(key); }

    bool has(const char* key) const { return _object.is_object() && _object.contains(key); }
    void End() const;

    // Records the keys every Fields declares on this thread while it lives.
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;
        const std::vector<std::string>& keys() const { return _keys; }

    private:
        friend class Fields;
        std::vector<std::string> _keys;
        Recorder* _outer;
    };

private:
    const nlohmann::json* Declare(const char* key);

    const nlohmann::json& _object;
    std::set<std::string> _declared;
};

// The keys T's from_json declares, in order: what the reference of the level files documents.
template <class T>
std::vector<std::string> DeclaredFields() {
    static const nlohmann::json empty = nlohmann::json::object();
    ReadProblems problems(empty, std::string());  // the missing required fields are no concern here
    Fields::Recorder recorder;
    T value{};
    from_json(empty, value);
    return recorder.keys();
}

}  // namespace GameCore::Game::Loading::LevelData
