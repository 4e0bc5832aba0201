#pragma once
// Makes sure a display exists for window tests: when DISPLAY is unset, starts a
// private Xvfb (it picks a free display number and reports it once ready, so no
// waiting by time) and stops it when the test program ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testsupport {

class XvfbDisplay {
public:
    /// True when a display is available (the existing one or a started Xvfb).
    static bool Ensure(std::string* why) {
        static XvfbDisplay display;
        if (!display.ready_ && why) *why = display.why_;
        return display.ready_;
    }

private:
    XvfbDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ready_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (pid_ < 0 || number.empty()) {
            why_ = "DISPLAY is not set and Xvfb did not start (install xvfb)";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
    }

    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t pid_ = -1;
    bool ready_ = false;
    std::string why_;
};

}  // namespace testsupport
