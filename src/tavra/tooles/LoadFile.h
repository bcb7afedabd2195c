#pragma once
// LoadFile: every file read of the player goes through one of these, one
// request at a time, first come first served. Paths are those of the
// application folder ("/assets/…": one leading "/" is dropped) and every
// read stays inside it (platform::runtime::Folder). Reads complete at once,
// inside load(); a read asked for from inside a completion waits and starts
// as soon as that completion returns. A failing completion is logged and the
// queue goes on.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/render/Pixels.h"

namespace tavra {

class LoadFile {
 public:
  enum Code { NO_EXISTS = 0, READ_SUCCESS = 1, IO_ERROR = 2 };
  struct Result {
    std::shared_ptr<std::vector<std::uint8_t>> bytes;  // a binary read
    std::optional<platform::render::Pixels> image;     // an image read, decoded
    std::string error;                                 // why a read failed
  };
  using LoadRet = std::function<void(int code, Result& result, const platform::core::Value& cs)>;

  void load(const std::string& filePath, LoadRet loadRet, platform::core::Value cs = {},
            bool isLoadBinary = true);
  // load(Util::applicationDirectoryPath() + filePath, …).
  void loadApplicationPath(const std::string& filePath, LoadRet loadRet, platform::core::Value cs = {},
                           bool isLoadBinary = true);

  // One read outside the queue (restore handlers run while drawing, never
  // inside a completion): the file's bytes, or none with the reason.
  static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& filePath,
                                                            std::string* error = nullptr);
  // The picture in `bytes` (PNG, JPEG, GIF, WebP), or none with the reason.
  static std::optional<platform::render::Pixels> decodeImage(const std::vector<std::uint8_t>& bytes,
                                                             std::string* error = nullptr);

  bool busy() const { return current_.has_value(); }

 private:
  struct Request {
    std::string filePath;
    LoadRet loadRet;
    platform::core::Value cs;
    bool isLoadBinary = true;
  };
  void serve(Request request);

  std::optional<Request> current_;
  std::deque<Request> loadListCatch_;
};

}  // namespace tavra
