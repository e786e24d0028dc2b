#include "engine/content/JsonText.h"

#include <vector>

#include "engine/content/LoadContext.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
std::string WithoutExceptionTag(const std::string& what) {
    if (!what.empty() && what[0] == '[') {
        const size_t end = what.find("] ");
        if (end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

// Builds the document like nlohmann's own parser, and keeps track of where it is (the JSON pointer of
// the value being read) so that an error can say where it happened.
class LocatingParser : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit LocatingParser(Json& root) : Base(root, false) {}

    bool null() { return Scalar(Base::null()); }
    bool boolean(bool v) { return Scalar(Base::boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Scalar(Base::number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Scalar(Base::number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& text) {
        return Scalar(Base::number_float(v, text));
    }
    bool string(Json::string_t& v) { return Scalar(Base::string(v)); }
    bool binary(Json::binary_t& v) { return Scalar(Base::binary(v)); }
    bool start_object(std::size_t n) {
        stack_.push_back({false, 0, {}});
        return Base::start_object(n);
    }
    bool key(Json::string_t& k) {
        stack_.back().key = k;
        return Base::key(k);
    }
    bool end_object() {
        stack_.pop_back();
        return Scalar(Base::end_object());
    }
    bool start_array(std::size_t n) {
        stack_.push_back({true, 0, {}});
        return Base::start_array(n);
    }
    bool end_array() {
        stack_.pop_back();
        return Scalar(Base::end_array());
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        position_ = position;
        token_ = token;
        message_ = WithoutExceptionTag(ex.what());
        pointer_ = Pointer();
        return Base::parse_error(position, token, ex);
    }

    std::string pointer_, message_, token_;
    std::size_t position_ = 0;

private:
    struct Level {
        bool array;
        size_t index;                    // the entry being read (arrays)
        std::optional<std::string> key;  // the member being read (objects)
    };
    // A value is complete: the next one in an array is the next entry.
    bool Scalar(bool ok) {
        if (!stack_.empty()) {
            if (stack_.back().array)
                ++stack_.back().index;
            else
                stack_.back().key.reset();
        }
        return ok;
    }
    std::string Pointer() const {
        std::string out;
        for (const Level& level : stack_) {
            if (level.array)
                out += "/" + std::to_string(level.index);
            else if (level.key)
                out += "/" + EscapePointerToken(*level.key);
        }
        return out;
    }
    std::vector<Level> stack_;
};

// "line 3, column 12" of a byte offset (1-based; the offset counts the character that stopped parsing).
std::string LineAndColumn(const std::string& text, std::size_t position) {
    size_t line = 1, column = 0;
    for (size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<Json> ParseContentJson(const std::string& text, const std::string& file,
                                     ContentErrors& errors) {
    Json root;
    LocatingParser parser(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &parser) && !root.is_discarded();
    } catch (const Json::exception& e) {  // limits the parser checks itself (sizes of objects, ...)
        errors.Add(file, parser.pointer_, "not valid JSON: " + WithoutExceptionTag(e.what()));
        return std::nullopt;
    }
    if (ok) return root;
    std::string message = parser.message_;
    // nlohmann says where a syntax error is; a number that does not fit says nothing of its place.
    if (message.rfind("number overflow", 0) == 0)
        message = "number " + parser.token_ + " is too large (at " + LineAndColumn(text, parser.position_) +
                  "); expected a number within the range of a double, about ±1.8e308";
    errors.Add(file, parser.pointer_, "not valid JSON: " + message);
    return std::nullopt;
}

}  // namespace engine
