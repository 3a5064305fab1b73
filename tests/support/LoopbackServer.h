/*
 * Lets tests make real HTTP calls without leaving the machine. The constructor takes a free port
 * and starts a single thread that accepts a connection, reads the request, answers or hangs, and
 * closes; the destructor stops that thread. The port and reply are set before the thread starts
 * and do not change afterwards, so they are read without a lock. HttpReply builds a complete
 * answer to hand to the constructor.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace testsupport {

using namespace std::chrono_literals;

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with the same
// bytes, or holds the connection open without answering.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply, bool hang = false)
        : reply_(std::move(reply)), hang_(hang) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 8), 0);
        // No port was set before bind, so the system picked a free one; getsockname reads it back.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The socket is already listening, so a client may connect as soon as the constructor
        // returns, even before the thread runs.
        thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }
    // The thread must end before the socket closes, because Serve still polls it. An idle server
    // stops within about 20 ms; one waiting for the rest of a request can take up to a second.
    ~LoopbackServer() {
        thread_.request_stop();
        thread_.join();
        ::close(listener_);
    }
    // The thread holds this object's address and the object owns the socket, so it can be neither
    // copied nor moved.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

private:
    void Serve(std::stop_token stop) {
        while (!stop.stop_requested()) {
            pollfd waiting{listener_, POLLIN, 0};
            // The short timeout brings the loop back to the stop check when no client comes.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string request;
            char buffer[4096];
            // Reads up to the blank line that ends the headers, searching all the text so far
            // because the marker may be split over two reads. A client that goes quiet for a
            // second or closes early ends the wait too.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd readable{connection, POLLIN, 0};
                if (::poll(&readable, 1, 1000) <= 0) break;
                ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            if (hang_) {
                while (!stop.stop_requested()) std::this_thread::sleep_for(5ms);
            } else {
                std::size_t sent = 0;
                // send may take only part of the reply. MSG_NOSIGNAL turns a client that has hung
                // up into an error instead of a SIGPIPE that would end the test process.
                while (sent < reply_.size()) {
                    ssize_t wrote = ::send(connection, reply_.data() + sent, reply_.size() - sent,
                                           MSG_NOSIGNAL);
                    if (wrote <= 0) break;
                    sent += static_cast<std::size_t>(wrote);
                }
            }
            ::close(connection);
        }
    }

    std::string reply_;
    bool hang_;
    int listener_ = -1;
    int port_ = 0;
    std::jthread thread_;
};

// The length counts bytes: a status of 200 with body "hi" gives Content-Length: 2. "Connection:
// close" matches the server, which closes after one reply.
inline std::string HttpReply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testsupport
