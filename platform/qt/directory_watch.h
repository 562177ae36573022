#pragma once
// Tells when the entries of one directory change (made, removed, renamed,
// their attributes changed), once for all the changes of a fifth of a
// second, so that a directory being filled (a split writing its pieces) is
// not read again for every file. It names the directory by its bytes, where
// Qt's watcher takes a QString, which cannot spell a name that is not
// UTF-8. A directory that cannot be watched is simply not watched.
#include <QObject>

#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;

namespace platform {

class DirectoryWatch : public QObject {
    Q_OBJECT
public:
    explicit DirectoryWatch(QObject* parent = nullptr);
    ~DirectoryWatch() override;

    // Watches `path` instead of the directory watched so far.
    void watch(const std::string& path);

signals:
    void changed();

private:
    void readEvents();

    int queue_ = -1; // the inotify descriptor
    int watched_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer* settle_ = nullptr;
};

} // namespace platform
