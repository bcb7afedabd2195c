#pragma once
// AdvertisingProxy ("AdvertisingProxy"): the start-up advert's cache and its
// showing. The cache lives in the folder "adimg" of the storage folder: the
// record "picObj.dat" ({picnum, clickurl}) and the last picture "qxadv.jpg"
// as received. A reply that names a new picture number has its picture
// downloaded; the record takes the new number only once that picture is
// stored, so a failed download leaves the cached picture and its number as
// they were. Addresses of a reply are taken only when they are http or
// https, and a downloaded picture only when the advert view would decode it
// (a PNG, JPEG or GIF within AdView's limits).

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"
#include "platform/runtime/Files.h"

namespace physics {

class AdView;

class AdvertisingProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "AdvertisingProxy";
  // Paths inside the storage folder.
  static constexpr const char* FOLDER = "adimg";
  static constexpr const char* RECORD_FILE = "adimg/picObj.dat";
  static constexpr const char* PICTURE_FILE = "adimg/qxadv.jpg";
  // The picture download's whole time, ms.
  static constexpr double kDownloadTimeoutMs = 30000;

  // Reads the cache record, or starts from {picnum: 0}.
  AdvertisingProxy();

  // Decides on a reply of the advert service, downloads when it names a new
  // picture, and shows the picture over everything.
  void showpic(const platform::core::Value& reply);

  // The cache record as held now.
  const platform::core::Value& record() const { return record_; }
  // The advert shown last (null before one was shown, or once it is gone).
  std::shared_ptr<AdView> shownView() const { return shown_.lock(); }

  // An address taken from outside: kept when http or https, else empty.
  static std::string checkedUrl(const platform::core::Value& url);
  // A picture number as text ("5" for 5 and "5"), so both forms compare equal.
  static std::string picnumText(const platform::core::Value& picnum);

 private:
  void download(const std::string& picurl, const platform::core::Value& picnum, const std::string& clickurl);
  void writeRecord();
  void show(platform::runtime::Bytes bytes);

  platform::core::Value record_;
  std::weak_ptr<AdView> shown_;
};

}  // namespace physics
