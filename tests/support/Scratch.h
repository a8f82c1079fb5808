// Files the tests write go to a folder of this process's own, so that two
// suites running at once (two checkouts, two ctest runs) never meet.
#pragma once
#include <filesystem>
#include <string>

// Made with mkdtemp on first use; removed with everything in it when the
// process ends.
std::filesystem::path ScratchFolder();
// An empty folder of that name inside it.
std::filesystem::path FreshScratchFolder(const std::string& name);

// Makes `folder` the working folder while the guard lives; the previous one
// comes back when it goes, also when a failed assertion ends the test early.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous;
};
