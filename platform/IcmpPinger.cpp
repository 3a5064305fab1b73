/*
 * Sends one ICMP echo request and measures the time until its reply. Ping hands the work to a
 * worker thread, which calls PingOnce and posts the result through the executor. PingOnce parses
 * the address, opens a socket, builds and sends the packet, then polls until a matching reply, the
 * deadline or a stop request. A step that fails returns its error at once, and the socket closes
 * itself on the way out.
 */
#include "platform/IcmpPinger.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint8_t kEchoRequestV4 = 8;
constexpr std::uint8_t kEchoReplyV4 = 0;
constexpr std::uint8_t kEchoRequestV6 = 128;
constexpr std::uint8_t kEchoReplyV6 = 129;
constexpr std::uint16_t kSequence = 1;
// The 8-byte ICMP header and 16 bytes of payload.
constexpr std::size_t kPacketBytes = 8 + 16;

// The Internet checksum: adds big-endian 16-bit words, folds the carries back into the low 16 bits
// and inverts the result. The IPv4 packet built below adds up to 0x8081, so its checksum is
// 0x7f7e.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t length) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < length; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (length % 2 != 0) sum += data[length - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// Owns the descriptor, so every return from PingOnce closes it. It must not be copied: each copy
// would close the same descriptor.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads errno, so call it straight after the failing call, before anything else can change errno.
Error SystemError(std::string_view what) {
    return Error{std::string(what) + ": " + std::strerror(errno)};
}

}  // namespace

void IcmpPinger::Ping(std::string address, std::chrono::milliseconds timeout,
                      std::function<void(const PingResult&)> onDone) {
    workers_.Run([this, address = std::move(address), timeout,
                  onDone = std::move(onDone)](std::stop_token stop) {
        PingResult result = PingOnce(address, timeout, stop);
        // The owner is going away, so onDone is not called.
        if (stop.stop_requested()) return;
        completions_.Post([onDone, result] { onDone(result); });
    });
}

PingResult IcmpPinger::PingOnce(const std::string& address, std::chrono::milliseconds timeout,
                                std::stop_token stop) {
    using namespace std::chrono;
    auto target = ParseIpAddress(address);
    if (!target) return std::unexpected(Error{"not a numeric address: " + address});
    bool v4 = target->family == AddressFamily::IPv4;

    Socket socket;
    int protocol = v4 ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);
    socket.fd = ::socket(v4 ? AF_INET : AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    if (socket.fd < 0) {
        if (errno == EACCES || errno == EPERM) {
            return std::unexpected(
                Error{"ping is not permitted for this user (net.ipv4.ping_group_range)"});
        }
        return std::unexpected(SystemError("cannot open a ping socket"));
    }

    std::uint8_t packet[kPacketBytes] = {};
    packet[0] = v4 ? kEchoRequestV4 : kEchoRequestV6;
    packet[6] = kSequence >> 8;
    packet[7] = kSequence & 0xff;
    for (std::size_t i = 8; i < kPacketBytes; ++i) packet[i] = static_cast<std::uint8_t>(i);
    // The kernel sets the identifier (and the ICMPv6 checksum) for datagram sockets.
    if (v4) {
        // The checksum field must still be zero here; the zero-initialised packet sees to that.
        // The result goes in high byte first.
        std::uint16_t sum = Checksum(packet, kPacketBytes);
        packet[2] = sum >> 8;
        packet[3] = sum & 0xff;
    }

    sockaddr_storage to{};
    socklen_t toLength = 0;
    if (v4) {
        auto* in = reinterpret_cast<sockaddr_in*>(&to);
        in->sin_family = AF_INET;
        std::memcpy(&in->sin_addr, target->bytes.data(), 4);
        toLength = sizeof(sockaddr_in);
    } else {
        auto* in = reinterpret_cast<sockaddr_in6*>(&to);
        in->sin6_family = AF_INET6;
        std::memcpy(&in->sin6_addr, target->bytes.data(), 16);
        toLength = sizeof(sockaddr_in6);
    }
    auto started = steady_clock::now();
    if (::sendto(socket.fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), toLength) <
        0) {
        return std::unexpected(SystemError("cannot send the ping"));
    }

    // A timeout of zero or less counts as 1 ms.
    auto deadline = started + std::max(timeout, milliseconds(1));
    while (!stop.stop_requested()) {
        auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        // The time left is cut to whole milliseconds, so the loop ends when less than one remains
        // instead of spinning on polls that do not wait.
        if (left <= milliseconds(0)) break;
        pollfd waiting{socket.fd, POLLIN, 0};
        // Short slices so an owner going away is noticed.
        int ready =
            ::poll(&waiting, 1, static_cast<int>(std::min(left, milliseconds(100)).count()));
        if (ready < 0 && errno != EINTR) return std::unexpected(SystemError("ping failed"));
        // Zero means the slice ran out and a negative value here means a signal; both go back to
        // check the stop request and the deadline. A 250 ms timeout without an answer takes about
        // three slices.
        if (ready <= 0) continue;
        std::uint8_t reply[512];
        ssize_t got = ::recv(socket.fd, reply, sizeof reply, 0);
        // Also covers a failed recv, which gives -1. The bytes read below exist only in a full
        // header.
        if (got < 8) continue;
        std::uint8_t expected = v4 ? kEchoReplyV4 : kEchoReplyV6;
        std::uint16_t sequence = static_cast<std::uint16_t>((reply[6] << 8) | reply[7]);
        // A ping socket delivers the message from its ICMP header on, without the IP header, and
        // only replies to its own identifier, so type and sequence are enough to match.
        if (reply[0] == expected && sequence == kSequence) {
            return duration_cast<milliseconds>(steady_clock::now() - started);
        }
    }
    return std::unexpected(Error{"no answer to the ping from " + address});
}

}  // namespace platform
