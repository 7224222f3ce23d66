#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace reliability {

// Another program on a data folder (the helper sharechild): commands go to its standard input,
// one answer line comes back for each.
class Program {
public:
    explicit Program(const std::string& folder, const std::vector<std::string>& given = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Send(const std::string& command);
    // The next answer; "<no answer>" when none comes within a minute, so a hang fails, not blocks.
    std::string Answer();
    std::string Do(const std::string& command);

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};

} // namespace reliability
