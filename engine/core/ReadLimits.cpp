#include "engine/core/ReadLimits.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/JsonPointer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string Megabytes(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

const std::string& SizeLimitText() {
    static const std::string text = std::to_string(kMostFileBytes >> 20) + " MB";
    return text;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
std::string WithoutExceptionTag(const std::string& what) {
    if (!what.empty() && what[0] == '[') {
        const size_t end = what.find("] ");
        if (end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

// Builds the document like nlohmann's own parser, keeps track of where it is (the JSON pointer of the
// value being read) so that an error can say where it happened, and stops at the depth limit.
// A pointer 512 levels deep says no more than its start does, in a line a thousand characters long.
constexpr size_t kShownLevels = 16;

class LimitedParser : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit LimitedParser(Json& root) : Base(root, false) {}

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
        if (!Deeper()) return false;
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
        if (!Deeper()) return false;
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
    bool Deeper() {
        if (stack_.size() < kMostJsonDepth) return true;
        pointer_ = Pointer(kShownLevels);
        message_ = "arrays and objects nested more than " + std::to_string(kMostJsonDepth) + " deep";
        return false;
    }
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
    // The pointer of the value being read; only its first `most` levels, then "/...", when it is deeper.
    std::string Pointer(size_t most = kMostJsonDepth) const {
        std::string out;
        for (size_t i = 0; i < stack_.size(); ++i) {
            if (i == most) return out + "/...";
            const Level& level = stack_[i];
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
std::string LineAndColumn(std::string_view text, std::size_t position) {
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

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        // A pipe or a device could keep the reader waiting for ever, or give bytes without end.
        error = "is not a regular file (a pipe or a device)";
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMostFileBytes) {
        error = "is " + Megabytes(static_cast<std::uintmax_t>(st.st_size)) + ", more than the " +
                SizeLimitText() + " a file may have";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    // Read in pieces up to the limit: a file that grows while it is read has no size to trust beforehand.
    text.clear();
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMostFileBytes) {
            text.clear();
            error = "is more than the " + SizeLimitText() + " a file may have";
            return false;
        }
    }
    if (in.bad()) {
        text.clear();
        error = "cannot be read (a read failed)";
        return false;
    }
    return true;
}

std::optional<Json> ParseJsonWithinLimits(std::string_view text, JsonProblem& problem) {
    if (text.size() > kMostFileBytes) {
        problem = {"", "the text is " + Megabytes(text.size()) + ", more than the " + SizeLimitText() +
                           " a file may have"};
        return std::nullopt;
    }
    Json root;
    LimitedParser parser(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &parser) && !root.is_discarded();
    } catch (const Json::exception& e) {  // limits the parser checks itself (sizes of objects, ...)
        problem = {parser.pointer_, WithoutExceptionTag(e.what())};
        return std::nullopt;
    }
    if (ok) return root;
    std::string message = parser.message_;
    // nlohmann says where a syntax error is; a number that does not fit says nothing of its place.
    if (message.rfind("number overflow", 0) == 0)
        message = "number " + parser.token_ + " is too large (at " + LineAndColumn(text, parser.position_) +
                  "); expected a number within the range of a double, about ±1.8e308";
    if (message.empty()) message = "the document could not be read";
    problem = {parser.pointer_, message};
    return std::nullopt;
}

}  // namespace engine
