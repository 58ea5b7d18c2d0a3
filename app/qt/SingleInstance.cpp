#include "app/qt/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel {

namespace {

// What the first program answers once its window came forward.
constexpr char Answer[] = "forward\n";
// How long a later start waits for the first to listen (it may be starting itself)
// and to answer.
constexpr int WaitMs = 5000;
constexpr int TryMs = 250;

}  // namespace

QString SingleInstance::RuntimeFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return {};
    // Only a folder of the user's that nobody else may enter: anyone who could would
    // be able to take the program's place.
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return folder;
}

SingleInstance::SingleInstance(const QString& folder, const QString& name) {
    if (folder.isEmpty()) {
        problem_ = "no private runtime folder ($XDG_RUNTIME_DIR): not checking for another running Zandrel";
        return;
    }
    const QString base = QDir(folder).filePath(name);
    const QByteArray lockPath = QFile::encodeName(base + ".lock");
    lock_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) {
        problem_ = QString("cannot open %1 (%2): not checking for another running Zandrel")
                       .arg(QString::fromLocal8Bit(lockPath), QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        role_ = Role::First;
        listen(base + ".socket");
        return;
    }
    const int error = errno;
    ::close(lock_);
    lock_ = -1;
    if (error != EWOULDBLOCK) {
        problem_ = QString("cannot lock %1 (%2): not checking for another running Zandrel")
                       .arg(QString::fromLocal8Bit(lockPath), QString::fromLocal8Bit(std::strerror(error)));
        return;
    }
    role_ = askFirst(base + ".socket") ? Role::Forwarded : Role::Running;
}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock: a later start that takes the lock finds no
    // socket of this program.
    server_.reset();
    if (lock_ >= 0) ::close(lock_);
}

void SingleInstance::listen(const QString& socketPath) {
    // The lock is ours, so a socket there is a crashed program's.
    QLocalServer::removeServer(socketPath);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* later = server_->nextPendingConnection()) {
            QObject::connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
            if (bringForward_) bringForward_();
            later->write(Answer);
            later->flush();
            later->disconnectFromServer();
        }
    });
    if (!server_->listen(socketPath))
        problem_ = QString("cannot listen on %1 (%2): a later start will not bring this window forward")
                       .arg(socketPath, server_->errorString());
}

bool SingleInstance::askFirst(const QString& socketPath) {
    const QDeadlineTimer deadline(WaitMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(TryMs)) {
            QByteArray answer;
            while (!answer.contains('\n') && socket.waitForReadyRead(int(deadline.remainingTime())))
                answer += socket.readAll();
            answer += socket.readAll();
            return answer == Answer;
        }
        // Not listening yet: the first is still starting.
        QThread::msleep(TryMs);
    }
    return false;
}

}  // namespace zandrel
