/*
 * Writes the results of a finished run, both from the same JSON report: the full text to a file or
 * standard output, and a one-line summary. ReportDestinationProblem is meant to be called before
 * the run, so that a bad path is noticed before any time is spent playing.
 */
#include "app/RunOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/Log.h"

namespace app {

bool WriteReport(const nlohmann::json& report, const std::string& destination) {
    const std::string text = report.dump(2) + "\n";
    if (destination == "-") {
        std::cout << text << std::flush;
        return true;
    }
    // Placed beside the destination so that the rename stays within one file system. Until then an
    // earlier report remains untouched.
    const std::string temporary = destination + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out a failed open as well as a failed write. The enclosing block closes
        // the file before it is renamed.
        if (!out.flush()) {
            engine::Log::Error("app", "app: cannot write the report " + destination);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, destination, ec);
    if (ec) {
        engine::Log::Error("app", "app: cannot write the report " + destination + " (" + ec.message() + ")");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string ReportDestinationProblem(const std::string& destination) {
    if (destination.empty() || destination == "-") return {};
    std::error_code ec;
    if (std::filesystem::is_directory(destination, ec)) return "--report: '" + destination + "' is a folder";
    const std::filesystem::path folder = std::filesystem::path(destination).parent_path();
    // A bare name such as report.json has no parent path and means the current folder, so it is
    // not checked.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return "--report: there is no folder '" + folder.string() + "' for the report";
    return {};
}

std::string Summary(const nlohmann::json& report, const std::string& screenshot) {
    const int won = report.value("completed", 0);
    const int lost = report.value("failed", 0);
    int people = 0;
    for (const auto& level : report.value("levels", nlohmann::json::array()))
        if (level.is_object()) people += level.value("peopleReleased", 0);
    std::string text = std::to_string(won) + (won == 1 ? " level won, " : " levels won, ") +
                       std::to_string(lost) + " lost; " + std::to_string(people) + " people; " +
                       std::to_string(report.value("money", 0)) + " coins";
    if (!screenshot.empty()) text += "; the last frame: " + screenshot;
    return text;
}

}  // namespace app
