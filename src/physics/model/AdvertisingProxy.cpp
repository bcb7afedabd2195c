/*
 * Decides whether a start-up advert shows and from where its picture comes. A reply enters at
 * showpic, which compares its picture number with the cached record: an equal number shows the
 * stored file, a different one starts a download. The download's completion stores the picture,
 * then the record, then shows it. Both paths end in show, which reads the click address from the
 * record, so the record must be updated before show is called.
 */
#include "physics/model/AdvertisingProxy.h"

#include <cmath>
#include <cstdio>

#include "physics/logging/Printer.h"
#include "physics/utils/FileUtil.h"
#include "physics/utils/TURLLoader.h"
#include "physics/view/common_view/AdView.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/runtime/HttpRequest.h"

namespace physics {

using platform::core::Value;

namespace {
// The flag may arrive as the text "1" or the number 1; any other value, a boolean true included,
// means no advert.
bool showsAdvert(const Value& isshow) {
  if (isshow.isString()) return isshow.asString() == "1";
  return isshow.isNumber() && isshow.toNumber() == 1;
}
}  // namespace

AdvertisingProxy::AdvertisingProxy() : Proxy(NAME) {
  record_ = FileUtil::readObj(RECORD_FILE);
  if (!record_.isObject()) {
    record_ = Value::object();
    record_["picnum"] = 0;
  }
}

std::string AdvertisingProxy::checkedUrl(const Value& url) {
  if (!url.isString()) return {};
  const std::string& text = url.asString();
  for (const char* scheme : {"http://", "https://"}) {
    const std::size_t n = std::char_traits<char>::length(scheme);
    if (text.size() > n && text.compare(0, n, scheme) == 0 &&
        text.find_first_of(" \t\r\n") == std::string::npos)
      return text;
  }
  return {};
}

std::string AdvertisingProxy::picnumText(const Value& picnum) {
  if (picnum.isString()) return picnum.asString();
  if (picnum.isNumber()) {
    const double n = picnum.toNumber();
    // Whole numbers are printed without a fraction, so 5 and 5.0 both become "5" and match a
    // record that holds the text "5".
    if (std::isfinite(n) && n == std::floor(n)) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", n);
      return text;
    }
    return picnum.toString();
  }
  return {};
}

void AdvertisingProxy::showpic(const Value& reply) {
  if (!reply.isObject() || !showsAdvert(reply["isshow"])) return;
  const std::string clickurl = checkedUrl(reply["clickurl"]);
  // Comparing as text keeps a change between number and string form from causing a new download.
  if (picnumText(reply["picnum"]) != picnumText(record_["picnum"])) {
    download(checkedUrl(reply["picurl"]), reply["picnum"], clickurl);
    return;
  }
  // The cached picture stays; only the address may have changed.
  record_["clickurl"] = clickurl;
  // The record is written even when the picture file cannot be read; in that case nothing is
  // shown.
  writeRecord();
  if (auto bytes = FileUtil::loadFileBytes(PICTURE_FILE)) show(std::move(*bytes));
}

void AdvertisingProxy::download(const std::string& picurl, const Value& picnum, const std::string& clickurl) {
  if (picurl.empty()) {
    Printer::print("AdvertisingProxy", "the advert names no http(s) picture address: nothing shown");
    return;
  }
  auto request = platform::runtime::HttpRequest::get(picurl);
  request.maxBytes = AdView::MAX_BYTES;
  request.timeoutMs = kDownloadTimeoutMs;
  auto loader = TURLLoader::create();
  loader->dataFormat = "binary";
  loader->load(std::move(request));
  // The listener outlives this call, so it holds the proxy weakly and copies the number and click
  // address. If the proxy is gone when the data arrives, the result is dropped and the cache stays
  // untouched.
  std::weak_ptr<AdvertisingProxy> weak = std::static_pointer_cast<AdvertisingProxy>(shared_from_this());
  loader->addEventListener(TURLLoader::COMPLETE, [weak, picnum, clickurl](TURLLoader& target) {
    target.removeEventListener(TURLLoader::COMPLETE);
    target.removeEventListener(TURLLoader::IO_ERROR);
    auto self = weak.lock();
    if (!self) return;
    platform::runtime::Bytes bytes(target.data.begin(), target.data.end());
    // The check comes before the write, so data that is no usable picture cannot replace the
    // cached one.
    if (!AdView::pictureSize(bytes)) {
      Printer::print("AdvertisingProxy", "the advert picture is no PNG, JPEG or GIF: not stored");
      return;
    }
    if (!FileUtil::writeBytes(PICTURE_FILE, bytes)) {
      Printer::print("AdvertisingProxy", "the advert picture could not be stored");
      return;
    }
    // Only now does the record name the new picture.
    self->record_["picnum"] = picnum;
    self->record_["clickurl"] = clickurl;
    self->writeRecord();
    self->show(std::move(bytes));
  });
  loader->addEventListener(TURLLoader::IO_ERROR, [](TURLLoader& target) {
    target.removeEventListener(TURLLoader::COMPLETE);
    target.removeEventListener(TURLLoader::IO_ERROR);
    Printer::print("AdvertisingProxy", "the advert picture download failed", target.data);
  });
}

void AdvertisingProxy::writeRecord() {
  if (!FileUtil::writeObj(RECORD_FILE, record_))
    Printer::print("AdvertisingProxy", "the advert record could not be stored");
}

void AdvertisingProxy::show(platform::runtime::Bytes bytes) {
  // Without a top layer the advert is dropped, though the cache already holds it. The proxy keeps
  // only a weak reference to the view, so shown_ does not prolong its life.
  auto layer = ModalLayers::top();
  if (!layer) return;
  const std::string clickurl = record_["clickurl"].isString() ? record_["clickurl"].asString() : std::string();
  auto view = AdView::create(std::move(bytes), clickurl);
  layer->addChild(view);
  shown_ = view;
}

}  // namespace physics
