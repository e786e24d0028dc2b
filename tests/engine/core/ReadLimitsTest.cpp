// The limits of every reader of outside bytes: the file's kind and size, and the JSON's depth.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ReadLimits.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Nested(3) gives "[[[]]]": valid JSON whose innermost array is empty, so the depth is exactly the
// number passed.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(ReadLimits, AFileIsReadWholeOrRefusedWithTheReason) {
    TempDir dir;
    std::ofstream(dir.File("small.json"), std::ios::binary) << "{\"a\": 1}";
    std::filesystem::create_directory(dir.File("folder.json"));
    ASSERT_EQ(::mkfifo(dir.File("pipe.json").c_str(), 0600), 0);  // nobody writes: reading would wait
    { std::ofstream big(dir.File("big.json"), std::ios::binary); }
    // A sparse file: as large as it says, without writing it.
    ASSERT_EQ(::truncate(dir.File("big.json").c_str(), static_cast<off_t>(kMostFileBytes + 1)), 0);

    struct Case {
        const char* file;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"small.json", true, ""},
        {"folder.json", false, "is a folder, not a file"},
        {"pipe.json", false, "is not a regular file (a pipe or a device)"},
        {"big.json", false, "is 32.0 MB, more than the 32 MB a file may have"},
        {"missing.json", false, "cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The text starts filled so that a read which appends to the caller's string, instead of
        // replacing it, fails the comparison for small.json.
        std::string text = "left over", error;
        EXPECT_EQ(ReadWholeFile(dir.File(c.file), text, error), c.ok);
        // The message is compared whole, so rewording a reason in the reader means changing the
        // table too.
        EXPECT_EQ(error, c.says);
        if (c.ok) {
            EXPECT_EQ(text, "{\"a\": 1}");
        }
    }
}

TEST(ReadLimits, JsonWithinTheLimitsParsesAndBeyondThemSaysWhere) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        const char* pointer;
        const char* says;
    };
    // Depth is tested on both sides of the limit: kMostJsonDepth parses and one more is refused.
    // The 50,000 open brackets must be reported as too deep, not as an unexpected end, so the
    // limit has to act during parsing. In "{\"a\": [1, }" the fault lies where the second element
    // should be, hence "/a/1". 1e400 is beyond the largest double, about 1.8e308.
    const Case cases[] = {
        {"nested to the limit", Nested(kMostJsonDepth), true, "", ""},
        {"a byte order mark", "\xEF\xBB\xBF{\"a\": [1]}", true, "", ""},
        {"one deeper", Nested(kMostJsonDepth + 1), false, "/0/0/0", "nested more than 512 deep"},
        {"a hundred thousand deep", "{\"level\":5,\"x\":" + Nested(100000) + "}", false, "/x/0/0",
         "arrays and objects nested more than 512 deep"},
        {"open without end", std::string(50000, '['), false, "/0/0", "nested more than 512 deep"},
        {"a syntax error", "{\"a\": [1, }", false, "/a/1", "syntax error"},
        {"a number too large", "{\"a\": 1e400}", false, "/a", "number 1e400 is too large (at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonProblem problem;
        const auto doc = ParseJsonWithinLimits(c.text, problem);
        EXPECT_EQ(doc.has_value(), c.ok) << problem.message;
        // rfind with position 0 asks whether the pointer starts with the expected text. A pointer
        // into hundreds of nested arrays is one long run of "/0", so the table gives only its
        // beginning.
        EXPECT_EQ(problem.pointer.rfind(c.pointer, 0), 0u) << problem.pointer;
        EXPECT_NE(problem.message.find(c.says), std::string::npos) << problem.message;
    }
}

}  // namespace
