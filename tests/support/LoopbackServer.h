#pragma once
// LoopbackServer: a cpp-httplib server on 127.0.0.1 at a free port, serving
// from its own thread for the length of a test. Give it a plain server, or a
// TLS one made from a certificate and key file.

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace test_support {

class LoopbackServer {
 public:
  LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}
  LoopbackServer(const std::string& certFile, const std::string& keyFile)
      : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), tls_(true) {}
  ~LoopbackServer() { stop(); }

  httplib::Server& routes() { return *server_; }

  // Binds and serves; returns false when the server could not start.
  bool start() {
    if (!server_->is_valid()) return false;
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // cpp-httplib 0.11 has no wait-until-ready: poll is_running().
    for (int i = 0; i < 500 && !server_->is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_->is_running();
  }
  void stop() {
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }

  int port() const { return port_; }
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
    return std::string(tls_ ? "https" : "http") + "://" + host + ":" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace test_support
