#pragma once
// Errors in content files: each names the file, the JSON pointer of the bad value and what was expected.
#include <string>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;              // path under assets/
    std::string pointer;           // JSON pointer, "/children/2/components/0/needPeopleNumber"
    std::string message;           // what was expected, and how to fix it
    std::string ToString() const;  // "content: assets/<file>:<pointer>: <message>"
};

class ContentErrors {
public:
    void Add(std::string file, std::string pointer, std::string message);
    bool empty() const { return errors_.empty(); }
    size_t size() const { return errors_.size(); }
    const std::vector<ContentError>& all() const { return errors_; }
    // Writes every error to the log, one line each.
    void LogAll() const;

private:
    std::vector<ContentError> errors_;
};

}  // namespace engine
