// Another user on the same machine, for the cases where someone else was in a shared
// folder first: a child process that gives up root for a user id of its own (no
// account on the system: the id is simply not root's nor anybody's) and plants files
// or links. Only root can become another user, and CI runs the tests as root; run as
// anyone else, the cases skip and say so.
#pragma once

#ifndef _WIN32

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace zandrel::testing {

inline constexpr const char* NeedsRootToBeAnotherUser =
    "not root: another user cannot be made to plant files (CI runs these as root)";

inline bool CanBeAnotherUser() { return ::geteuid() == 0; }

// A user id no account has, so that nothing on the machine belongs to it.
inline uid_t OtherUserId() {
    for (uid_t id = 47011;; ++id)
        if (!::getpwuid(id) && !::getgrgid(id)) return id;
}

// Runs `plant` as the other user; true when it returned true there.
inline bool AsOtherUser(const std::function<bool()>& plant) {
    const uid_t id = OtherUserId();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(id) == 0 && ::setuid(id) == 0;
        ::_exit(dropped && ::geteuid() == id && plant() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder every user may write into, without the sticky bit (so the system's
// protection of links in shared sticky folders does not stand in for the program's).
inline std::filesystem::path SharedFolder(const std::filesystem::path& parent) {
    const std::filesystem::path shared = parent / "shared";
    std::error_code ec;
    std::filesystem::create_directory(shared, ec);
    ::chmod(parent.c_str(), 0755);
    ::chmod(shared.c_str(), 0777);
    return shared;
}

// A link the other user plants at `at`, pointing at `to`.
inline bool PlantLink(const std::filesystem::path& at, const std::filesystem::path& to) {
    return AsOtherUser([&] { return ::symlink(to.c_str(), at.c_str()) == 0; });
}

}  // namespace zandrel::testing

#endif
