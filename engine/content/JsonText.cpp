/*
 * Loads content JSON in two steps, disk to text and text to document; a failure in either adds one
 * error and yields no document.
 */
#include "engine/content/JsonText.h"

#include "engine/core/ReadLimits.h"

namespace engine {

std::optional<nlohmann::json> ParseContentJson(const std::string& text, const std::string& file,
                                               ContentErrors& errors) {
    JsonProblem problem;
    auto root = ParseJsonWithinLimits(text, problem);
    if (!root) errors.Add(file, problem.pointer, "not valid JSON: " + problem.message);
    return root;
}

std::optional<nlohmann::json> ReadContentJson(const std::string& path, const std::string& file,
                                              ContentErrors& errors) {
    std::string text, error;
    if (!ReadWholeFile(path, text, error)) {
        // With an empty pointer the error concerns the whole file, so ContentError::ToString
        // prints no pointer part.
        errors.Add(file, "", "the file " + error);
        return std::nullopt;
    }
    return ParseContentJson(text, file, errors);
}

}  // namespace engine
