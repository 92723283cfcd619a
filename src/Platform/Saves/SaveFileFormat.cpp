#include "Platform/Saves/SaveFileFormat.h"

#include <set>

namespace Platform::SaveFileFormat {

namespace {

// Finds repeated keys while the parser reads: the values they touch, or one elsewhere.
class RepeatedKeys {
public:
    void Opened(bool object) { _open.push_back(Level{object, {}, {}}); }
    void Closed() {
        if (!_open.empty()) _open.pop_back();
    }
    void Key(const std::string& key) {
        if (_open.empty()) return;
        Level& here = _open.back();
        const bool repeated = !here.keys.insert(key).second;
        here.lastKey = key;
        if (!repeated) return;
        // _open[0] is the document, _open[1] the "values" object while it is read.
        const bool inValues = _open.size() >= 2 && _open[0].lastKey == "values" && _open[1].object;
        if (!inValues) {
            if (elsewhere.empty()) elsewhere = key;
        } else {
            values.insert(_open.size() == 2 ? key : _open[1].lastKey);
        }
    }

    std::set<std::string> values;  // keys of the values to leave out
    std::string elsewhere;         // the first key repeated outside the values
private:
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string lastKey;
    };
    std::vector<Level> _open;
};

}  // namespace

ParseResult Parse(std::string_view text) {
    bool tooDeep = false;
    RepeatedKeys repeated;
    const Json::parser_callback_t check = [&tooDeep, &repeated](int depth, Json::parse_event_t event,
                                                                Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth > kMaxDepth) {
                    tooDeep = true;
                    return false;  // the parser skips the subtree instead of building it
                }
                repeated.Opened(event == Json::parse_event_t::object_start);
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                repeated.Closed();
                break;
            case Json::parse_event_t::key:
                if (parsed.is_string()) repeated.Key(parsed.get_ref<const std::string&>());
                break;
            case Json::parse_event_t::value:
                break;
        }
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), check);
    } catch (const Json::exception& e) {
        return {std::nullopt, e.what(), {}};
    }
    if (tooDeep) return {std::nullopt, "nested deeper than " + std::to_string(kMaxDepth) + " levels", {}};
    if (!repeated.elsewhere.empty())
        return {std::nullopt, "the key \"" + repeated.elsewhere + "\" is repeated", {}};
    if (!doc.is_object()) return {std::nullopt, "not a JSON object", {}};
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion) {
        return {std::nullopt, "no \"version\": " + std::to_string(kVersion), {}};
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return {std::nullopt, "no \"values\" object", {}};
    ParseResult result{std::move(*values), {}, {repeated.values.begin(), repeated.values.end()}};
    for (const std::string& key : result.repeatedKeys) result.values->erase(key);
    return result;
}

namespace {
// The serializer and the string it writes into, kept between writes: a write makes neither the
// serializer's output adapter nor its indent string again. The caller's buffer is swapped in for
// the write, so that the text lands in it without a copy.
struct TextWriter {
    std::string text;
    nlohmann::detail::serializer<Json> out{nlohmann::detail::output_adapter<char>(text), ' '};
};
}  // namespace

void Serialize(const Json& values, std::string& out) {
    // The text of {"version": kVersion, "values": values} dumped with an indent of 2 (its keys in
    // order: "values" first), without a copy of every value.
    static thread_local TextWriter writer;
    std::string& text = writer.text;
    text.swap(out);
    text.clear();
    text += "{\n  \"values\": ";
    writer.out.dump(values, true, false, 2, 2);
    text += ",\n  \"version\": ";
    text += std::to_string(kVersion);
    text += "\n}\n";
    text.swap(out);
}

std::string Serialize(const Json& values) {
    // Made in a buffer that keeps its room, then copied once at its size.
    static thread_local std::string scratch;
    Serialize(values, scratch);
    return scratch;
}

}  // namespace Platform::SaveFileFormat
