#pragma once
// One game at a time on a data folder: two games saving into one settings file would each overwrite
// what the other saved (coins lost, the level counter moved back). The first game holds an advisory
// lock (flock) on <dataDir>/crowdburst.lock for as long as it runs; the system drops it when the
// process ends, however it ends, so a killed game never leaves the folder locked.
#include <string>

namespace app {

class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock of `dataDir` (creating the folder when needed). False with `error` naming the folder
    // when another game holds it. A folder where no lock file can be made (read-only) is not refused: the
    // settings say themselves that they cannot be saved there.
    bool Take(const std::string& dataDir, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace app
