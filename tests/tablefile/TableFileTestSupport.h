#pragma once

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/number/Errors.h"
#include "tests/support/FileTestSupport.h"
#include "tests/support/MemoryTableWindow.h"

namespace slivra::test {

enum class Privileges { Current, Ordinary };

constexpr unsigned kUnprivilegedUser = 65534;

inline bool BecomeUnprivilegedUser() {
    return ::setgroups(0, nullptr) == 0 &&
           ::setresgid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) == 0 &&
           ::setresuid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) == 0;
}

// Whether a test can run code that permission bits apply to: always as an ordinary user; as
// the superuser only where a child process may give up its rights (not in every container).
inline bool PermissionBitsCanDeny() {
    if (::geteuid() != 0) {
        return true;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(BecomeUnprivilegedUser() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// For EXPECT_EXIT: runs body and exits with the code of the EInOutError it throws, 0 when it
// throws nothing, 200 for any other error. Permission bits do not stop the superuser, so with
// Privileges::Ordinary a superuser's child first becomes an unprivileged user.
[[noreturn]] inline void ExitWithInOutCode(const std::function<void()>& body,
                                           Privileges privileges = Privileges::Ordinary) {
    if (privileges == Privileges::Ordinary && ::geteuid() == 0 && !BecomeUnprivilegedUser()) {
        std::_Exit(201);
    }
    try {
        body();
    } catch (const EInOutError& error) {
        std::_Exit(error.Code());
    } catch (...) {
        std::_Exit(200);
    }
    std::_Exit(0);
}

// Makes every call of the system call number on the descriptor return -error at once, or 0
// for an error of 0 (a write that takes nothing), without running it; for this process and
// for good, so only for a child such as an EXPECT_EXIT body. False where filters are refused.
inline bool FailSystemCall(int number, int descriptor, int error) {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 3),
        // The low half of the first argument (x86-64 is little-endian).
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(descriptor), 0, 1),
        BPF_STMT(BPF_RET | BPF_K,
                 SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Makes every open that asks for a file without a name fail with EOPNOTSUPP, as on a file
// system that cannot make one; for this process and for good, like FailSystemCall.
inline bool RefuseUnnamedFiles() {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, O_TMPFILE),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, O_TMPFILE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Whether FailSystemCall works here (it does not in every container), tried in a child.
inline bool SystemCallsCanBeFailed() {
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(FailSystemCall(SYS_getppid, 0, 0) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

constexpr const char* kNoFilterReason = "system call filters cannot be set up here";

// The descriptors the next opens will get, lowest first: the lowest free ones.
inline std::vector<int> NextDescriptors(int count) {
    std::vector<int> descriptors;
    for (int i = 0; i < count; ++i) {
        descriptors.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    for (const int descriptor : descriptors) {
        ::close(descriptor);
    }
    return descriptors;
}

// A socket bound at path, its name left in the folder; false with the reason where it cannot.
inline bool MakeSocket(const std::string& path, std::string& reason) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        reason = "the folder's path is too long for a socket name";
        return false;
    }
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    if (!bound) {
        reason = "cannot bind a socket here (" + std::string(std::strerror(errno)) + ")";
    }
    return bound;
}

// A character device node at path, as /dev/null is (1, 3) or /dev/zero (1, 5); false with the
// reason where device nodes cannot be made.
inline bool MakeCharacterDevice(const std::string& path, unsigned major, unsigned minor,
                                std::string& reason) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0) {
        reason = "device nodes cannot be made here (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    return true;
}

// Why a test that needs permission bits to deny something is skipped.
constexpr const char* kNoDenialReason =
    "running as the superuser, which may not give up its rights here: permission bits cannot "
    "deny it anything";

}  // namespace slivra::test
