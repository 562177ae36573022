#pragma once
// Failures injected into this process through a seccomp filter: for a
// forked child (tests/support/child_report.h), since a filter cannot be
// taken off again. Filters add up: a call fails when one of them fails it.
// A child whose filter the kernel refuses ends with 102.
#include <cerrno>
#include <fcntl.h>
#include <linux/filter.h>
#include <stdio.h> // RENAME_NOREPLACE
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

#include "tests/support/child_report.h"

namespace testsupport {

inline void installCallFilter(std::vector<sock_filter> filter)
{
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(102);
}

inline unsigned failingWith(int error)
{
    return SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA);
}

// From now on every call `number` of this process fails with `error`, as a
// full disk or a failing one would fail it:
// - a read or a write only on a file's descriptor, not on the standard ones
//   or the child's report; a failing write fails copy_file_range too, which
//   copies between files go through where the kernel can;
// - an openat only when it creates a file, or, given `openFlags`, when it
//   has one of them (O_WRONLY | O_RDWR | O_CREAT: every open for writing);
//   opening to read still works.
inline void failCalls(long number, int error, unsigned openFlags = O_CREAT)
{
    const auto nr = [](long call) { return static_cast<unsigned>(call); };
    const sock_filter fail = BPF_STMT(BPF_RET | BPF_K, failingWith(error));
    const sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    const sock_filter loadCall = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
    if (number == SYS_openat) {
        installCallFilter({
            loadCall,
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr(SYS_openat), 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, openFlags, 0, 1),
            fail,
            allow,
        });
    } else if (number == SYS_write || number == SYS_read) {
        const long alsoFailed = number == SYS_write ? SYS_copy_file_range : number;
        installCallFilter({
            loadCall,
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr(number), 1, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr(alsoFailed), 0, 4),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(kChildReportFd), 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 0, 1),
            fail,
            allow,
        });
    } else {
        installCallFilter({
            loadCall,
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr(number), 0, 1),
            fail,
            allow,
        });
    }
}

// From now on a rename that refuses to replace fails with EINVAL, as on a
// file system that has none.
inline void failNoReplaceRenames()
{
    installCallFilter({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(SYS_renameat2), 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_NOREPLACE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, failingWith(EINVAL)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
}

// From now on the process answers as a file system without hard links or a
// rename that refuses to replace (vfat, some network mounts) does: a link
// fails with EPERM, a rename with RENAME_NOREPLACE with EINVAL.
inline void failLinksAndNoReplaceRenames()
{
    failCalls(SYS_link, EPERM);
    failCalls(SYS_linkat, EPERM);
    failNoReplaceRenames();
}

} // namespace testsupport
