#pragma once
// Facts about the running application.
#include <string>

namespace engine {

class Application {
public:
    // The data folder of the run (the stored settings' folder), always ending with '/', so that a
    // file or folder name appended to it lands inside it. "./" while settings live in memory only.
    static std::string dataPath();
    static std::string productName() { return "Crowdburst"; }
    // The game never runs inside an editor.
    static bool isEditor() { return false; }
    // The operating system, as SDL names it ("Linux", "Windows", "Mac OS X", ...).
    static std::string platform();
};

}  // namespace engine
