/*
 * Keeps track of which members of a JSON object a reader asks for, so that End can report the ones
 * left over. The same declarations feed the innermost recorder of the thread, so a reader run on
 * an empty object reveals its keys. DeclareSection builds on that to list a struct's keys, nested
 * structs adding sections of their own. End belongs after the last declaration, since it refuses
 * whatever is not declared by then.
 */
#include "Platform/Json/ObjectFields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

namespace Platform::Json {

namespace {
thread_local ObjectFields::Recorder* recording = nullptr;
}  // namespace

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer is malloc'ed, hence the free below, which accepts null too. On failure
    // the mangled name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

void DeclareSection(Sections& sections, const std::string& name, const std::function<void()>& read) {
    // Claimed before reading, so that a struct holding itself is read once.
    if (!sections.emplace(name, std::vector<std::string>()).second) return;
    static const nlohmann::json empty = nlohmann::json::object();
    ReadProblems problems(empty, std::string());  // the missing required fields are no concern here
    ObjectFields::Recorder recorder(&sections);
    try {
        read();
    } catch (const std::exception&) {
        // A reader that refuses an empty object outright declares what it declared so far.
    }
    // Nested structs recorded into their own recorders, so these keys are this struct's alone.
    // Without any ObjectFields the claim on the name is given up.
    if (recorder.sawFields())
        sections[name] = recorder.keys();
    else
        sections.erase(name);
}

ObjectFields::ObjectFields(const nlohmann::json& object) : _object(object) {
    if (recording) recording->_sawFields = true;
    if (!object.is_object())
        ReadProblems::Add(object, std::string("must be an object, but is ") + object.type_name());
}

ObjectFields::Recorder::Recorder(Sections* sections) : _sections(sections), _outer(recording) {
    recording = this;
}

ObjectFields::Recorder::~Recorder() {
    recording = _outer;
}

Sections* ObjectFields::recordingSections() {
    return recording ? recording->_sections : nullptr;
}

const nlohmann::json* ObjectFields::Declare(const char* key) {
    // Noted before the lookup, so a missing member still counts as declared; a repeated key is
    // recorded once.
    if (_declared.insert(key).second && recording) recording->_keys.emplace_back(key);
    if (!_object.is_object()) return nullptr;
    const auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

const nlohmann::json* ObjectFields::Member(const char* key, bool required) {
    const nlohmann::json* v = Declare(key);
    if (v && v->is_null()) v = nullptr;
    // Null counts as missing here. The constructor has already reported a non-object, so its
    // fields add no further problems.
    if (!v && required && _object.is_object())
        ReadProblems::Add(_object, std::string("needs the field '") + key + "'");
    return v;
}

void ObjectFields::End() const {
    if (!_object.is_object()) return;
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (_declared.count(it.key())) continue;
        std::string text = "is no known field";
        if (!_declared.empty()) text += " (did you mean '" + Nearest(it.key(), _declared) + "'?)";
        ReadProblems::Add(it.value(), text);
    }
}

}  // namespace Platform::Json
