/*
 * Answers HTTP clients from one background thread, a connection at a time. The constructor is
 * already listening when it starts that thread, so url() can be used as soon as the object exists.
 * The thread accepts a client, reads its request headers, sends the stored bytes and closes. Only
 * stop_ and requests_ change while both threads run, so they are atomic; the other values are set
 * before the thread starts.
 */
#pragma once
// A one-response HTTP server on 127.0.0.1 for the remote settings tests: every connection gets
// the same raw response, whatever it asked for (or, built with `hold`, nothing until the server
// goes away: a transfer that hangs). No network beyond the loopback.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class TinyHttpServer {
  public:
    explicit TinyHttpServer(std::string response, bool hold = false)
        : response_(std::move(response)), hold_(hold) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers running side by side don't collide;
        // getsockname below reads back the one chosen.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // Tests are built as the game is, without exceptions; one process per test, so this
            // fails the test that needed the server.
            std::perror("TinyHttpServer: cannot listen on 127.0.0.1");
            std::abort();
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyHttpServer() {
        // The order matters: the flag ends the loop in serve(), the join waits for it, and only
        // then is the listener closed, since the thread polls it until it exits.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    std::string url(const std::string& path = "/settings.txt") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

    // The length is counted from the body, so "abc" gives "Content-Length: 3". Without it, the
    // client learns where the body ends from the connection closing.
    static std::string ok(const std::string& body, bool withLength = true) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" +
               (withLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) +
               "Connection: close\r\n\r\n" + body;
    }
    // Each line in `headers` must bring its own "\r\n", as the length header is appended straight
    // after it.
    static std::string status(const std::string& line, const std::string& headers, const std::string& body) {
        return "HTTP/1.1 " + line + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

  private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms limit makes an idle thread look at stop_ again, so the destructor doesn't
            // wait for another client.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            ++requests_;
            readRequest(connection);
            // Stopping ends only this wait: a held client is still sent the response during
            // teardown.
            while (hold_ && !stop_)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            size_t sent = 0;
            while (sent < response_.size()) {
                // One send may take just part of the response, hence the loop. MSG_NOSIGNAL turns
                // a client that hung up into an error return instead of a SIGPIPE that would kill
                // the test.
                const ssize_t n =
                    ::send(connection, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
        }
    }
    static void readRequest(int connection) {
        std::string request;
        char buffer[1024];
        // Searches everything received so far, because the blank line may be split between two
        // reads. A second of silence, a close or an error ends the reading early, and serve()
        // replies anyway.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
    }

    std::string response_;
    bool hold_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
