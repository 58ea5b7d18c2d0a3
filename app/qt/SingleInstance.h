// One Zandrel per user and X display on Linux. The first start takes a lock file in
// the user's runtime folder ($XDG_RUNTIME_DIR, a folder only the user may enter) and
// listens on a local socket beside it; a later start finds the lock taken, connects,
// and ends once the first has brought its window forward. The kernel lets go of the
// lock when its holder ends, however it ends, so a socket left by a program that
// crashed is removed by the next start instead of keeping it out.
#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>
#include <memory>

namespace zandrel {

class SingleInstance {
public:
    enum class Role {
        First,      // this is the one program: it runs
        Forwarded,  // another runs and brought its window forward: this one ends
        Running,    // another runs but did not answer in time: this one ends
        Unchecked,  // no private folder for the lock: this one runs without the check
    };

    // `folder` is the user's runtime folder, `name` the instance's (InstanceName).
    SingleInstance(const QString& folder, const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role role() const { return role_; }
    // For Unchecked (and a First that cannot listen): why, for the player.
    const QString& problem() const { return problem_; }
    // The first program's answer to a later start: run from the event loop.
    void onLaterStart(std::function<void()> bringForward) { bringForward_ = std::move(bringForward); }

    // The user's runtime folder as Qt finds it (made private if it has to make it);
    // empty when there is none that is the user's alone.
    static QString RuntimeFolder();

private:
    void listen(const QString& socketPath);
    bool askFirst(const QString& socketPath);

    Role role_ = Role::Unchecked;
    QString problem_;
    int lock_ = -1;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> bringForward_;
};

}  // namespace zandrel
