/*
 * Reads files from the application folder and hands each result to its callback before load
 * returns, unless another request is being served. load either serves a request or queues it; the
 * outermost load then drains the queue in order. serve reads, decodes if asked, and calls back
 * with current_ still set, which is what sends nested loads to the queue.
 */
#include "tavra/tooles/LoadFile.h"

#include "platform/core/ErrorBorder.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/AppFolders.h"
#include "tavra/tooles/Log.h"
#include "tavra/tooles/Util.h"

namespace tavra {

std::optional<std::vector<std::uint8_t>> LoadFile::readBytes(const std::string& filePath, std::string* error) {
  std::string relative = filePath;
  if (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  const auto& app = platform::runtime::AppFolders::instance().app();
  // The stripped path is tested, so "/assets/a.png" is looked up as "assets/a.png".
  if (!app.contains(relative)) {
    if (error) *error = "outside the application folder: " + filePath;
    return std::nullopt;
  }
  auto bytes = app.read(relative);
  if (!bytes) {
    if (error) *error = "cannot read " + filePath;
    return std::nullopt;
  }
  return std::move(*bytes);
}

std::optional<platform::render::Pixels> LoadFile::decodeImage(const std::vector<std::uint8_t>& bytes,
                                                              std::string* error) {
  return platform::render::ImageCodec::decodeBytes(bytes.data(), bytes.size(), error);
}

void LoadFile::load(const std::string& filePath, LoadRet loadRet, platform::core::Value cs, bool isLoadBinary) {
  Request request{filePath, std::move(loadRet), std::move(cs), isLoadBinary};
  if (current_) {
    loadListCatch_.push_back(std::move(request));
    return;
  }
  serve(std::move(request));
  while (!current_ && !loadListCatch_.empty()) {
    Request next = std::move(loadListCatch_.front());
    loadListCatch_.pop_front();
    serve(std::move(next));
  }
}

void LoadFile::loadApplicationPath(const std::string& filePath, LoadRet loadRet, platform::core::Value cs,
                                   bool isLoadBinary) {
  load(Util::applicationDirectoryPath() + filePath, std::move(loadRet), std::move(cs), isLoadBinary);
}

void LoadFile::serve(Request request) {
  Log::debug("读取文件:" + request.filePath);
  current_ = std::move(request);
  Result result;
  // Stays in place for both a failed read and bytes that do not decode as a picture.
  int code = IO_ERROR;
  if (auto bytes = readBytes(current_->filePath, &result.error)) {
    if (current_->isLoadBinary) {
      result.bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(*bytes));
      code = READ_SUCCESS;
    } else if ((result.image = decodeImage(*bytes, &result.error))) {
      code = READ_SUCCESS;
    }
  }
  Log::debug("读取状态:" + std::to_string(code));
  // Moving the request out leaves current_ engaged, so busy() stays true and loads made by the
  // callback queue up instead of recursing. The reset must come after the callback.
  Request done = std::move(*current_);
  if (done.loadRet) platform::core::guard("tavra LoadFile", [&] { done.loadRet(code, result, done.cs); });
  current_.reset();
}

}  // namespace tavra
