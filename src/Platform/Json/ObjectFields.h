#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "Platform/Json/Fields.h"
#include "Platform/Json/ReadProblems.h"

namespace Platform::Json {

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t N, class U, glm::qualifier Q>
struct IsGlmVector<glm::vec<N, U, Q>> : std::true_type {};
template <class T>
struct IsSharedConst : std::false_type {};
template <class U>
struct IsSharedConst<std::shared_ptr<const U>> : std::true_type {};

// A type read by a from_json of its own (a struct, a data asset), rather than a value.
template <class T>
constexpr bool kIsRecord = std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                           !std::is_same_v<T, nlohmann::json> && !IsGlmVector<T>::value;
}  // namespace detail

// One value read into `out`. A number goes through the checked conversion and is held to
// `bound`; a list's count is held to `bound` and its elements to `element`; a point or a colour
// (a glm vector) is a list of exactly its count of numbers, each held to `bound`; a struct reads
// itself through its from_json, a shared constant one too. A problem is recorded and leaves `out`
// as it was.
template <class T>
void ReadValue(const nlohmann::json& v, T& out, const std::optional<Bound>& bound = {},
               const std::optional<Bound>& element = {}) {
    if constexpr (detail::IsOptional<T>::value) {
        typename T::value_type value = out.value_or(typename T::value_type{});
        ReadValue(v, value, bound, element);
        out = value;
    } else if constexpr (detail::IsSharedConst<T>::value) {
        using U = typename T::element_type;
        auto value = std::make_shared<std::remove_const_t<U>>();
        ReadValue(v, *value, bound, element);
        out = std::move(value);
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
            value = Get<T>(v);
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
        try {
            from_json(v, out);
        } catch (const nlohmann::json::exception& e) {
            // A reader of its own that throws at its first problem: one problem among the others.
            if (!ReadProblems::collecting()) throw;
            if (const std::string at = ErrorPointer(e); !at.empty())
                ReadProblems::AddAt(at, PlainText(e));
            else
                ReadProblems::Add(v, PlainText(e));
        }
    }
}

// Each section's declared keys in order, by the name of its struct.
using Sections = std::map<std::string, std::vector<std::string>>;

// The simple name of T's type, without its namespaces.
std::string SimpleTypeName(const std::type_info& type);

// Records, under `name`, the keys `read` declares through ObjectFields, and the sections of every
// struct its declared fields read in turn. A reader that declares no field records no section.
void DeclareSection(Sections& sections, const std::string& name, const std::function<void()>& read);

// T's section and those reachable from it, T read from an empty object.
template <class T>
void DeclareSections(Sections& sections) {
    DeclareSection(sections, SimpleTypeName(typeid(T)), [] {
        static const nlohmann::json empty = nlohmann::json::object();
        T value{};
        from_json(empty, value);
    });
}

// The members of one object of a data file. Each field is declared once, where it is read:
// required or optional (an optional field keeps the default its struct gives it), with its
// bound. End() refuses every member nothing declared, naming the nearest declared one.
class ObjectFields {
public:
    explicit ObjectFields(const nlohmann::json& object);

    template <class T>
    void Required(const char* key, T& out, const std::optional<Bound>& bound = {},
                  const std::optional<Bound>& element = {}) {
        NoteRecord<T>();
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
        NoteRecord<T>();
        const nlohmann::json* v = Declare(key);
        if (v && !v->is_null()) ReadValue(*v, out, bound, element);
    }

    // A member read by a reader of its own (one of several kinds, a path to another asset): the
    // member, or null when it is missing (a problem when it is required).
    const nlohmann::json* Member(const char* key, bool required);

    // A member the files may carry (a note for the designer) that nothing reads.
    void Allowed(const char* key) { Declare(key); }

    bool has(const char* key) const { return _object.is_object() && _object.contains(key); }
    void End() const;

    // Records the keys every ObjectFields declares on this thread while it lives; with
    // `sections`, the sections of the structs the declared fields read too.
    class Recorder {
    public:
        explicit Recorder(Sections* sections = nullptr);
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;
        const std::vector<std::string>& keys() const { return _keys; }
        bool sawFields() const { return _sawFields; }

    private:
        friend class ObjectFields;
        std::vector<std::string> _keys;
        Sections* _sections;
        bool _sawFields = false;
        Recorder* _outer;
    };

    // The sections being recorded on this thread, or null: a reader of its own records the
    // sections of what it reads there.
    static Sections* recordingSections();

private:
    const nlohmann::json* Declare(const char* key);

    template <class T>
    static void NoteRecord() {
        if constexpr (detail::IsOptional<T>::value || detail::IsVector<T>::value) {
            NoteRecord<typename T::value_type>();
        } else if constexpr (detail::IsSharedConst<T>::value) {
            NoteRecord<std::remove_const_t<typename T::element_type>>();
        } else if constexpr (detail::kIsRecord<T>) {
            if (Sections* sections = recordingSections()) DeclareSections<T>(*sections);
        }
    }

    const nlohmann::json& _object;
    std::set<std::string> _declared;
};

// The keys T's from_json declares, in order.
template <class T>
std::vector<std::string> DeclaredFields() {
    static const nlohmann::json empty = nlohmann::json::object();
    ReadProblems problems(empty, std::string());  // the missing required fields are no concern here
    ObjectFields::Recorder recorder;
    T value{};
    from_json(empty, value);
    return recorder.keys();
}

}  // namespace Platform::Json
