/*
 * Runs the helper program as a child process and talks to it in lines over two pipes, one to its
 * standard input and one from its standard output. Send and Answer are separate so that a test can
 * have several programs busy at once, while Do joins them for one command at a time. Each command
 * sent, and the one given at the start, needs its own Answer, or later answers are matched to the
 * wrong command.
 */
#include "tests/reliability/shareprogram.h"

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace reliability {

Program::Program(const std::string& folder, const std::vector<std::string>& given) {
    // A program that ended must fail the test through its answers, not end it by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // If the child kept this write end of its own input, it would never see the input end when the
    // parent closes its side.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> words{SHARE_CHILD, folder};
    words.insert(words.end(), given.begin(), given.end());
    std::vector<char*> args;
    // The pointers lead into the strings of words, which must therefore stay unchanged until the
    // spawn is done.
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, SHARE_CHILD, &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    if (spawned != 0) throw std::runtime_error("spawn");
}

// Closing the input lets an idle child end by itself. One still running at the check, where
// waitpid gives 0, is killed and then waited for, so no process outlives the object.
Program::~Program() {
    close(in_);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    close(out_);
}

void Program::Send(const std::string& command) {
    const std::string line = command + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) throw std::runtime_error("write");
}

std::string Program::Answer() {
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            // One read may bring several lines; the rest stays in pending_ for the next call.
            pending_.erase(0, end + 1);
            return line;
        }
        pollfd ready{out_, POLLIN, 0};
        if (poll(&ready, 1, 60000) <= 0) return "<no answer>";
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return "<ended>";
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string Program::Do(const std::string& command) {
    Send(command);
    return Answer();
}

} // namespace reliability
