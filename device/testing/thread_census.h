// The threads of this process as the kernel lists them, for tests that check
// thread names and that a waiting thread really sleeps.
#pragma once

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vantor::test {

struct ThreadInfo {
    std::string tid;
    std::string name;   // comm: at most 15 characters
    char state = '?';   // R running, S sleeping, ...
    long switches = 0;  // voluntary + nonvoluntary context switches
};

inline std::optional<ThreadInfo> readThread(const std::string& tid) {
    const std::string dir = "/proc/self/task/" + tid;
    std::ifstream status(dir + "/status");
    if (!status)
        return std::nullopt;
    ThreadInfo t;
    t.tid = tid;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "Name:")
            t.name = line.substr(line.find_first_not_of(" \t", 5));
        else if (key == "State:")
            fields >> t.state;
        else if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            long n = 0;
            fields >> n;
            t.switches += n;
        }
    }
    return t;
}

inline std::vector<ThreadInfo> threadsOfThisProcess() {
    std::vector<ThreadInfo> out;
    DIR* dir = ::opendir("/proc/self/task");
    if (dir == nullptr)
        return out;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (auto t = readThread(entry->d_name))
            out.push_back(*t);
    }
    ::closedir(dir);
    return out;
}

inline std::optional<ThreadInfo> threadNamed(const std::string& name) {
    for (const ThreadInfo& t : threadsOfThisProcess())
        if (t.name == name)
            return t;
    return std::nullopt;
}

}  // namespace vantor::test
