/*
 * Identifies a file by its stat data (device, inode, size and modification time to the nanosecond)
 * and compares identities to tell whether a file changed after it was loaded. An identity made by
 * identityOf always has known set.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace platform {

namespace {

FileIdentity identityOf(const struct stat& st)
{
    FileIdentity identity;
    identity.known = true;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return identity;
}

} // namespace

FileIdentity FileIdentity::of(const std::string& path)
{
    struct stat st {};
    // A failed stat, such as on a missing file, returns a default FileIdentity instead of one
    // built by identityOf.
    return ::stat(path.c_str(), &st) == 0 ? identityOf(st) : FileIdentity{};
}

FileIdentity FileIdentity::ofDescriptor(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? identityOf(st) : FileIdentity{};
}

bool FileIdentity::matches(const std::string& path) const
{
    // An identity that was never known matches no path.
    return known && of(path) == *this;
}

std::string fileChangedText(const std::string& path)
{
    return path + " has changed since it was loaded.\r\nLoad the file again.";
}

bool checkUnchanged(const std::string& path, const FileIdentity& loaded, NoticeSink& sink, std::string_view caption)
{
    const FileIdentity now = FileIdentity::of(path);
    // A file that cannot be stat'ed now passes, and so does an exact match. A file that can be
    // stat'ed, checked against a loaded identity that was never known, is reported as changed.
    if (!now.known || (loaded.known && now == loaded))
        return true;
    sink.notice(caption, fileChangedText(path));
    return false;
}

} // namespace platform
