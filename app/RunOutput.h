#pragma once
// What a run leaves behind at its end: the report (JSON) and a short summary for people.
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// "-" is standard output; any other destination is a file, written whole (a temporary file renamed
// over it). False, with a log line, when the file cannot be written.
bool WriteReport(const nlohmann::json& report, const std::string& destination);

// A problem with the report's destination that can be seen before the run: its folder is missing.
// Empty when there is none.
std::string ReportDestinationProblem(const std::string& destination);

// "3 levels won, 0 lost; 216 people; 162 coins" and, when given, "; the last frame: <path>".
std::string Summary(const nlohmann::json& report, const std::string& screenshot);

}  // namespace app
