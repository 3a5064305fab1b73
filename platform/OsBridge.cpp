/*
 * Opens web and mail addresses in an external program and works out a name for the device. OpenUrl
 * checks the address, finds the configured program and starts it detached; the first step that
 * fails is logged and returned, and the later ones do not run. SendMail builds a mailto address
 * and takes the same path, so it passes the same checks.
 */
#include "platform/OsBridge.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;

// The size test comes first because std::equal reads as many characters of text as the prefix has.
// tolower is undefined for negative values, hence the casts.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Works byte by byte: '&' becomes %26 and a line feed %0A. Characters in keep pass unchanged
// besides letters, digits and "-._~".
std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' ||
            keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// A file that is missing or cannot be read gives an empty string, as does a blank first line, so
// callers need only one test.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// Tries the firmware's product name, then the kernel's machine type, such as "Linux x86_64", and
// last plain "Linux", so the name is never empty.
std::string MachineName() {
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname names{};
    if (::uname(&names) == 0) return std::string("Linux ") + names.machine;
    return "Linux";
}

// A name with a slash is taken as a path and checked as it stands; a bare name is searched for in
// the PATH folders, and the first one that can be run wins.
std::expected<std::string, Error> FindProgram(const std::filesystem::path& program) {
    if (program.empty()) return std::unexpected(Error{"no program to open addresses with"});
    if (program.string().find('/') != std::string::npos) {
        if (::access(program.c_str(), X_OK) == 0) return program.string();
        return std::unexpected(Error{program.string() + " cannot be run"});
    }
    const char* path = std::getenv("PATH");
    // The fixed list stands in only for an unset PATH; an empty PATH leaves no folder to search.
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        // Steps past the colon: "/a:/b" gives "/a", then "/b", then nothing, which ends the loop.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty()) continue;  // an empty entry would mean the working folder
        std::string candidate = std::string(folder) + "/" + program.string();
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::unexpected(Error{program.string() + " is not installed"});
}

// Starts program with one argument, detached: the child forks the program and exits at once,
// so nothing is left to reap. A close-on-exec pipe tells whether the program itself started.
std::expected<void, Error> SpawnDetached(const std::string& program, const std::string& argument) {
    std::string argument0 = program;
    std::string argument1 = argument;
    // Made before the fork, because the child must not allocate memory. The copies give execve the
    // writable strings its signature asks for.
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return std::unexpected(Error{std::string("cannot start: ") + std::strerror(errno)});
    }
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return std::unexpected(Error{std::string("cannot start: ") + std::strerror(errno)});
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        ::close(report[0]);
        // With its parent gone at once, the grandchild is adopted by the system, which reaps it
        // when the program ends.
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        ::setsid();
        // The program reads from /dev/null instead of our input; its output and error streams stay
        // inherited.
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) ::dup2(null, STDIN_FILENO);
        ::execve(argv[0], argv, environ);
        // Saved first, since write may change errno.
        int error = errno;
        // Reached only when execve failed. On success the close-on-exec pipe closes without a
        // byte, and the parent reads end of file.
        ssize_t ignored = ::write(report[1], &error, sizeof error);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    // A short wait: the child exits right after its own fork, however long the program runs.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    // Blocks until the exec has succeeded or failed. Our copy of the write end must be closed by
    // now, or the read would never see end of file.
    while ((got = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) {
        return std::unexpected(Error{"cannot start " + program + ": " + std::strerror(execError)});
    }
    // Catches a failed second fork: nobody wrote to the pipe then, and only the child's exit code
    // 1 tells.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::unexpected(Error{"cannot start " + program});
    }
    return {};
}

}  // namespace

bool OsBridge::IsPackageInstalled(std::string_view package) const {
    auto packages = InstalledPackages();
    return std::ranges::find(packages, package) != packages.end();
}

// Accepts https addresses with a host and mailto addresses, with the scheme in any letter case.
// Bytes from 0x80 up pass the character test.
std::expected<void, Error> CheckOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return std::unexpected(Error{"address too long"});
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return std::unexpected(Error{"address holds a blank or control character"});
        }
    }
    if (StartsWithNoCase(url, "https://")) {
        std::string_view rest = url.substr(8);
        std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
        if (host.empty()) return std::unexpected(Error{"address has no host"});
        return {};
    }
    if (StartsWithNoCase(url, "mailto:")) return {};
    return std::unexpected(Error{"only https and mailto addresses are opened"});
}

// Encoding keeps each text inside its own field: a subject "a&body=b" becomes "a%26body%3Db" and
// cannot start a second body. The recipient keeps its '@'.
std::string MailtoUrl(const MailRequest& mail) {
    return "mailto:" + PercentEncode(mail.to, "@") + "?subject=" + PercentEncode(mail.subject, "") +
           "&body=" + PercentEncode(mail.body, "");
}

// The name is read from settings_ because the parameter has been moved from by then. Members are
// set in declaration order, so settings_ must be declared before deviceName_.
DesktopOsBridge::DesktopOsBridge(Settings settings)
    : settings_(std::move(settings)),
      deviceName_(settings_.deviceName.empty() ? MachineName() : settings_.deviceName) {}

std::expected<void, Error> DesktopOsBridge::OpenUrl(std::string_view url) {
    if (auto allowed = CheckOpenableUrl(url); !allowed) {
        engine::LogWarning("open: refused: {}", allowed.error().message);
        return allowed;
    }
    auto program = FindProgram(settings_.opener);
    if (!program) {
        engine::LogWarning("open: {}", program.error().message);
        return std::unexpected(program.error());
    }
    // The address goes to the program as a single argument without a shell, so quotes, '$' or ';'
    // in it have no special meaning. The check above also means it starts with a known scheme and
    // cannot look like an option.
    auto started = SpawnDetached(*program, std::string(url));
    if (!started) engine::LogWarning("open: {}", started.error().message);
    return started;
}

std::expected<void, Error> DesktopOsBridge::SendMail(const MailRequest& mail) {
    return OpenUrl(MailtoUrl(mail));
}

}  // namespace platform
