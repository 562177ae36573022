#pragma once
// Printing in tests, on a print server of the test's own. No test may reach
// the machine's printers: the test main holds a PrivatePrinting, which points
// the CUPS library at a socket in a directory of the test process before
// Qt's print support first asks for printers. There nothing answers (no
// printer, no default printer) unless a test starts a PrintServer: a cupsd
// (package cups-daemon) with its own configuration, spool and logs in that
// directory, listening on that socket, whose queues keep every job they
// receive as a file. Qt sends a CUPS printer one PDF file a job; the queues
// are raw, so each file arrives as Qt made it. lpstat (package cups-client)
// tells when the server has done its jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/pdf_text.h"
#include "tests/support/test_files.h"

namespace testsupport {

// For the life of a test process: the CUPS library talks only to the
// socket printServerSocket() names, and reads no client.conf or lpoptions
// of the machine; LPDEST and PRINTER name no default printer.
class PrivatePrinting {
public:
    PrivatePrinting() : dir_(socketBase(), "dsprint")
    {
        ::setenv("CUPS_SERVER", dir_.file("cups.sock").c_str(), 1);
        ::setenv("CUPS_SERVERROOT", dir_.path().c_str(), 1);
        ::unsetenv("LPDEST");
        ::unsetenv("PRINTER");
    }

private:
    // A socket's path has room for 107 bytes.
    static std::filesystem::path socketBase()
    {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        return base.native().size() > 60 ? std::filesystem::path("/tmp") : base;
    }

    TempDir dir_;
};

inline std::string printServerSocket()
{
    const char* socket = std::getenv("CUPS_SERVER");
    return socket ? socket : "";
}

struct PrintQueue {
    std::string name;
    bool acceptsJobs = true;
};

// A cupsd on printServerSocket() with these queues, the first the default
// printer; stopped, with all its files, at the end of its life.
class PrintServer {
public:
    explicit PrintServer(const std::vector<PrintQueue>& queues)
    {
        const std::string socket = printServerSocket();
        const std::string cupsd = "/usr/sbin/cupsd";
        if (socket.empty() || socket.front() != '/' ||
            !std::filesystem::is_directory(std::filesystem::path(socket).parent_path())) {
            ADD_FAILURE() << "CUPS_SERVER is no socket of the test's own (PrivatePrinting in the test main)";
            return;
        }
        if (::access(cupsd.c_str(), X_OK) != 0 || !commandRuns("command -v lpstat")) {
            ADD_FAILURE() << "cupsd or lpstat is missing: ./run test installs cups-daemon and cups-client";
            return;
        }
        if (!havePdfToText()) {
            ADD_FAILURE() << "pdftotext is missing: ./run test installs poppler-utils";
            return;
        }
        root_ = std::filesystem::path(socket).parent_path().string() + "/server";
        socket_ = socket;
        writeConfiguration(queues);
        start(cupsd);
    }
    ~PrintServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ignored;
        ::unlink(socket_.c_str());
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
        if (hasDefault_)
            ::unsetenv("LPDEST");
    }
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    bool running() const { return ready_; }

    // The jobs a queue received, in order, each the bytes of its file, once
    // the server has done every job it took.
    std::vector<std::string> jobs(const std::string& queue)
    {
        waitUntilIdle();
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(jobsDir(queue), error))
            if (entry.path().extension() == ".job")
                names.push_back(entry.path().string());
        std::sort(names.begin(), names.end()); // the names are the job numbers, zero-padded
        std::vector<std::string> files;
        for (const auto& name : names)
            files.push_back(readFile(name));
        return files;
    }

    // The text of the pages of the jobs a queue received since the last
    // call for it, job after job, as pdfPages() reads them; `jobCount` is
    // the number of those jobs.
    std::vector<std::vector<std::string>> pages(const std::string& queue, std::size_t* jobCount = nullptr)
    {
        const std::vector<std::string> files = jobs(queue);
        std::size_t& read = jobsRead_[queue];
        if (jobCount)
            *jobCount = files.size() - std::min(read, files.size());
        std::vector<std::vector<std::string>> all;
        const std::string pdf = root_ + "/job.pdf";
        for (std::size_t i = read; i < files.size(); ++i) {
            writeFile(pdf, files[i]);
            for (auto& page : pdfPages(pdf))
                all.push_back(std::move(page));
        }
        read = files.size();
        return all;
    }

    // The server's error log, for a failure's message.
    std::string log() const
    {
        return root_.empty() ? std::string() : readFile(root_ + "/log/error_log") + readFile(root_ + "/log/cupsd.out");
    }

private:
    static bool commandRuns(const std::string& command)
    {
        return std::system((command + " > /dev/null 2>&1").c_str()) == 0;
    }

    std::string jobsDir(const std::string& queue) const { return root_ + "/jobs/" + queue; }

    void writeConfiguration(const std::vector<PrintQueue>& queues)
    {
        namespace fs = std::filesystem;
        for (const char* dir : {"conf/ppd", "bin/backend", "spool", "cache", "state", "tmp", "log"})
            fs::create_directories(root_ + "/" + dir);
        // Filters and backends run through cups-exec, from the server's own
        // directory of programs; its one backend is the capture below.
        fs::create_directory_symlink("/usr/lib/cups/daemon", root_ + "/bin/daemon");
        writeFile(root_ + "/conf/cupsd.conf",
                  "Listen " + socket_ +
                      "\n"
                      "LogLevel info\n"
                      "Browsing No\n"
                      "WebInterface No\n"
                      "DefaultShared No\n"
                      "ErrorPolicy abort-job\n"
                      "PreserveJobHistory No\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        writeFile(root_ + "/conf/cups-files.conf", "ServerRoot " + root_ +
                                                       "/conf\n"
                                                       "ServerBin " +
                                                       root_ +
                                                       "/bin\n"
                                                       "RequestRoot " +
                                                       root_ +
                                                       "/spool\n"
                                                       "CacheDir " +
                                                       root_ +
                                                       "/cache\n"
                                                       "StateDir " +
                                                       root_ +
                                                       "/state\n"
                                                       "TempDir " +
                                                       root_ +
                                                       "/tmp\n"
                                                       "ErrorLog " +
                                                       root_ +
                                                       "/log/error_log\n"
                                                       "AccessLog " +
                                                       root_ +
                                                       "/log/access_log\n"
                                                       "PageLog " +
                                                       root_ + "/log/page_log\n");
        // The backend keeps each job whole under its number (a name the
        // reader sorts), renamed into place once written. Mode 0700: a
        // server run by root runs it as root, in this process's directory.
        const std::string backend = root_ + "/bin/backend/capture";
        writeFile(backend,
                  "#!/bin/sh\n"
                  "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Job capture\"'; exit 0; }\n"
                  "out=\"${DEVICE_URI#capture:}/$(printf %08d \"$1\")\"\n"
                  "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out.job\"\n");
        fs::permissions(backend, fs::perms::owner_all);
        std::string printers;
        for (std::size_t i = 0; i < queues.size(); ++i) {
            const PrintQueue& queue = queues[i];
            fs::create_directories(jobsDir(queue.name));
            const std::string tag = i == 0 ? "DefaultPrinter" : "Printer";
            printers += "<" + tag + " " + queue.name +
                        ">\n"
                        "DeviceURI capture:" +
                        jobsDir(queue.name) +
                        "\n"
                        "State Idle\n"
                        "Accepting " +
                        (queue.acceptsJobs ? "Yes" : "No") +
                        "\n"
                        "Shared No\n"
                        "</" +
                        tag + ">\n";
        }
        writeFile(root_ + "/conf/printers.conf", printers);
        // The default printer as a desktop session names it: before the
        // user's own lpoptions.
        if (!queues.empty()) {
            ::setenv("LPDEST", queues.front().name.c_str(), 1);
            hasDefault_ = true;
        }
    }

    void start(const std::string& cupsd)
    {
        const std::string out = root_ + "/log/cupsd.out";
        const std::string conf = root_ + "/conf/cupsd.conf";
        const std::string files = root_ + "/conf/cups-files.conf";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the test
            const int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) {
                ::dup2(log, 1);
                ::dup2(log, 2);
            }
            ::execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once the socket takes a connection; the queues are read
        // before the server listens. At most a minute, on a busy machine.
        for (int attempt = 0; attempt < 1200 && pid_ > 0; ++attempt) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            if (connects()) {
                ready_ = true;
                return;
            }
            ::usleep(50 * 1000);
        }
        ADD_FAILURE() << "the print server did not start:\n" << log();
    }

    bool connects() const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socket_.size() >= sizeof address.sun_path)
            return false;
        socket_.copy(address.sun_path, socket_.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    // Jobs that the server took are done (kept, or failed) once lpstat -o
    // lists none. At most a minute.
    void waitUntilIdle()
    {
        if (!ready_)
            return;
        for (int attempt = 0; attempt < 600; ++attempt) {
            FILE* pipe = ::popen("lpstat -o 2>/dev/null", "r");
            if (!pipe)
                break;
            char buffer[256];
            const bool listed = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
            ::pclose(pipe);
            if (!listed)
                return;
            ::usleep(100 * 1000);
        }
        ADD_FAILURE() << "the print server did not finish its jobs:\n" << log();
    }

    std::string root_;
    std::string socket_;
    pid_t pid_ = -1;
    bool ready_ = false;
    bool hasDefault_ = false;
    std::map<std::string, std::size_t> jobsRead_;
};

// The sizes of the pages that `count` lines fill, `perPage` a page.
inline std::vector<std::size_t> pageSizes(std::size_t count, std::size_t perPage)
{
    std::vector<std::size_t> sizes(count / perPage, perPage);
    if (count % perPage != 0 || count == 0)
        sizes.push_back(count % perPage);
    return sizes;
}

// Checks that `pages`, as PrintServer::pages() or pdfPages() reads them,
// hold `lines`, in order, `sizes[k]` of them on page k; each row compared
// with blanks squeezed. Empty lines are left out of the comparison:
// pdftotext gives none at the top or the end of a page.
inline void expectPages(const std::vector<std::vector<std::string>>& pages, const std::vector<std::string>& lines,
                        const std::vector<std::size_t>& sizes)
{
    ASSERT_EQ(pages.size(), sizes.size());
    auto printed = [](const std::vector<std::string>& rows) {
        std::vector<std::string> kept;
        for (const std::string& row : rows)
            if (!squeezed(row).empty())
                kept.push_back(squeezed(row));
        return kept;
    };
    std::size_t first = 0;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        ASSERT_LE(first + sizes[k], lines.size()) << "page " << k;
        const std::vector<std::string> slice(lines.begin() + first, lines.begin() + first + sizes[k]);
        const std::vector<std::string> got = printed(pages[k]);
        const std::vector<std::string> want = printed(slice);
        const auto [mismatch, wanted] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
        if (mismatch != got.end() || wanted != want.end()) {
            ADD_FAILURE() << "page " << k << ", row " << (mismatch - got.begin()) << " of " << got.size()
                          << " printed: \"" << (mismatch == got.end() ? "(none)" : *mismatch) << "\"\n"
                          << "the line: \"" << (wanted == want.end() ? "(none)" : *wanted) << "\"";
        }
        const bool noEmptyLine =
            std::none_of(slice.begin(), slice.end(), [](const std::string& line) { return squeezed(line).empty(); });
        if (noEmptyLine) {
            EXPECT_EQ(pages[k].size(), sizes[k]) << "page " << k;
        }
        first += sizes[k];
    }
    EXPECT_EQ(first, lines.size());
}

} // namespace testsupport
