#include "platform/qt/directory_watch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

DirectoryWatch::DirectoryWatch(QObject* parent) : QObject(parent), queue_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(200);
    connect(settle_, &QTimer::timeout, this, &DirectoryWatch::changed);
    if (queue_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(queue_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
}

DirectoryWatch::~DirectoryWatch()
{
    notifier_.reset(); // before its descriptor closes
    if (queue_ >= 0)
        ::close(queue_);
}

void DirectoryWatch::watch(const std::string& path)
{
    if (queue_ < 0)
        return;
    if (watched_ >= 0)
        ::inotify_rm_watch(queue_, watched_);
    watched_ = ::inotify_add_watch(queue_, path.c_str(),
                                   IN_ATTRIB | IN_MOVE | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF);
}

void DirectoryWatch::readEvents()
{
    // Every event says the same: read them all, then tell once the
    // directory settles (an event of the one watched before tells once more,
    // harmlessly).
    alignas(inotify_event) char events[4096];
    bool any = false;
    while (::read(queue_, events, sizeof events) > 0)
        any = true;
    if (any && !settle_->isActive())
        settle_->start();
}

} // namespace platform
