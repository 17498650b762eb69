// The server under test: on 127.0.0.1 at a port of its own, its games
// starting at noon, run on a thread of its own and stopped at the test's
// end; its log, where a test asks for one, goes to a pipe the test reads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "frontends/headless/headless_platform.h"
#include "frontends/web/web_server.h"
#include "log_pipe.h"

namespace gourd::testkit {

class Served : public ::testing::Test {
 protected:
  enum class Log { none, toPipe };

  void serve(web::ServeOptions options, web::GameBody body, Log log = Log::none) {
    options.host = "127.0.0.1";
    options.port = "0";
    options.startTimeOfDay = headless::HeadlessPlatform::kNoon;
    if (log == Log::toPipe) log_ = std::make_unique<web::ServerLog>(pipe_.output());
    server_ = std::make_unique<web::Server>(options, picture::Font{}, std::move(body), log_.get());
    port_ = server_->listen().port();
    thread_ = std::thread([this] { server_->run(); });
  }

  void TearDown() override {
    if (!server_) return;
    server_->stop();
    thread_.join();
  }

  // The log's lines so far.
  std::string logged() { return said_ += pipe_.readNow(); }

  // In this order, so that the server goes before its log.
  LogPipe pipe_;
  std::unique_ptr<web::ServerLog> log_;
  std::unique_ptr<web::Server> server_;
  std::thread thread_;
  unsigned short port_ = 0;
  std::string said_;
};

}  // namespace gourd::testkit
