// The start-up advert: the request to the advert service, the picture cache
// in the storage folder (downloaded only for a new picture number, the record
// written once the picture is stored) and the checks on what a reply names.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "AccountFixture.h"
#include "physics/command/ShowAdvertisingCommand.h"
#include "physics/model/AdvertisingProxy.h"
#include "physics/utils/FileUtil.h"
#include "physics/view/common_view/AdView.h"
#include "platform/render/ImageCodec.h"
#include "support/TempDir.h"

using namespace physics;
using platform::core::Value;

namespace {

// Gives the bytes of a real PNG by writing one to a temporary folder and reading it back, so that
// the picture passes a decoder.
std::string pngOf(int w, int h) {
  test_support::TempDir dir;
  const std::string file = (dir / "p.png").string();
  platform::render::Pixels pixels(w, h);
  // Sets the alpha byte of each pixel, at 3, 7, 11 and so on, to make the picture opaque; 30 by 20
  // pixels are 2400 bytes with 600 such steps.
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  EXPECT_TRUE(platform::render::ImageCodec::writePng(file, pixels));
  std::ifstream in(file, std::ios::binary);
  // The empty braces are the end iterator. The string may contain zero bytes, so it must be used
  // by its length.
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Adds an advert address and a picture route to the account fixture. A test calls start() for each
// simulated program start; the storage folder stays the same between them, so what one start
// cached the next one finds.
class AdvertTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // Read when the addresses are first asked for, which no step above did.
    platform::core::Settings::instance().set("advertServer", server.url("/adv/get"));
    picture = pngOf(30, 20);
    server.routes().Get(R"(/pic/(\w+)\.png)", [this](const httplib::Request& q, httplib::Response& a) {
      // Counted before the name is looked at, so a request answered with 404 counts as a download
      // too.
      ++downloads;
      if (q.matches[1] == "missing") {
        a.status = 404;
        return;
      }
      // The name text gives a reply that succeeds and claims to be a PNG but cannot be decoded.
      a.set_content(q.matches[1] == "text" ? std::string("<html>not a picture</html>") : picture,
                    "image/png");
    });
  }
  // A pic without a scheme is a name on the local picture route, so five becomes /pic/five.png;
  // one with a scheme is passed on as it is. A null clickurl leaves the member out, which is not
  // the same as an empty one.
  Value advert(const Value& isshow, const Value& picnum, const std::string& pic, const char* clickurl) {
    Value r = Value::object();
    r["isshow"] = isshow;
    r["picnum"] = picnum;
    r["picurl"] = pic.find("://") == std::string::npos ? server.url("/pic/" + pic + ".png") : pic;
    if (clickurl) r["clickurl"] = clickurl;
    return r;
  }
  // A new start of the program: the proxy reads the cache again.
  std::shared_ptr<AdvertisingProxy> start() {
    auto proxy = std::make_shared<AdvertisingProxy>();
    facade->removeProxy(AdvertisingProxy::NAME);
    facade->registerProxy(proxy);
    return proxy;
  }
  // Reads the file each time and not the proxy's copy, so it shows what the next start would find.
  static Value storedRecord() { return FileUtil::readObj(AdvertisingProxy::RECORD_FILE); }
  int advertsOnTop() const {
    int n = 0;
    for (const auto& child : top->children()) n += dynamic_cast<AdView*>(child.get()) != nullptr;
    return n;
  }

  std::string picture;
  // Atomic because the route raises it on the server's thread while the test reads it.
  std::atomic<int> downloads{0};
};

TEST_F(AdvertTest, NewPictureIsDownloadedStoredAndShownThenServedFromTheCache) {
  auto proxy = start();
  // With nothing cached the picture number is 0.
  EXPECT_EQ(proxy->record()["picnum"].toNumber(), 0);
  proxy->showpic(advert("1", 5, "five", "https://example.org/a"));
  // The record must not name picture 5 before picture 5 is stored.
  EXPECT_FALSE(storedRecord().isObject());
  run();
  EXPECT_EQ(downloads, 1);
  auto stored = FileUtil::loadFileBytes(AdvertisingProxy::PICTURE_FILE);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::string(stored->begin(), stored->end()), picture);
  EXPECT_EQ(storedRecord()["picnum"].toNumber(), 5);
  EXPECT_EQ(storedRecord()["clickurl"].asString(), "https://example.org/a");
  ASSERT_TRUE(proxy->shownView());
  EXPECT_EQ(proxy->shownView()->clickurl(), "https://example.org/a");
  EXPECT_TRUE(proxy->shownView()->decode());

  // Next start, the same number as text and a new address: no download.
  proxy = start();
  // The types are swapped against the first reply: isshow is now a number and picnum a text. The
  // number must be compared by value for the cache to be used.
  proxy->showpic(advert(1, "5", "five", "https://example.org/b"));
  run();
  EXPECT_EQ(downloads, 1);
  ASSERT_TRUE(proxy->shownView());
  EXPECT_EQ(proxy->shownView()->clickurl(), "https://example.org/b");
  EXPECT_EQ(storedRecord()["clickurl"].asString(), "https://example.org/b");
  // One view from each of the two starts; the first is still on top, as nothing has closed it.
  EXPECT_EQ(advertsOnTop(), 2);
}

TEST_F(AdvertTest, RepliesThatShowNothing) {
  struct Case {
    const char* what;
    Value isshow, picnum;
    const char* pic;
  };
  // The last two cases matter because an empty cache also has number 0: the numbers match, yet
  // there is no stored picture to show.
  const Case cases[] = {
      {"isshow 0", "0", 7, "seven"},
      {"isshow missing", Value(), 7, "seven"},
      {"picnum 0 with no cache", "1", 0, "zero"},
      {"picnum \"0\" with no cache", "1", "0", "zero"},
  };
  for (const auto& c : cases) {
    auto proxy = start();
    proxy->showpic(advert(c.isshow, c.picnum, c.pic, "https://example.org/"));
    run();
    EXPECT_EQ(downloads, 0) << c.what;
    EXPECT_FALSE(proxy->shownView()) << c.what;
    // Holds both when there is no record and when there is one with number 0.
    EXPECT_FALSE(storedRecord().has("picnum") && storedRecord()["picnum"].toNumber() != 0) << c.what;
  }
  // A reply that is no object at all must be taken without showing anything.
  start()->showpic(Value());
  EXPECT_EQ(advertsOnTop(), 0);
}

// Caches picture 3, then offers picture 4 twice with a download that cannot be used. Number, click
// address and picture bytes must all stay those of picture 3, since a record naming 4 beside the
// old bytes would show the wrong picture at the next start.
TEST_F(AdvertTest, AFailedOrForeignDownloadKeepsTheCachedPictureAndItsNumber) {
  auto proxy = start();
  proxy->showpic(advert("1", 3, "three", "https://example.org/3"));
  run();
  ASSERT_EQ(storedRecord()["picnum"].toNumber(), 3);

  for (const char* pic : {"missing", "text"}) {
    proxy = start();
    proxy->showpic(advert("1", 4, pic, "https://example.org/4"));
    run();
    EXPECT_FALSE(proxy->shownView()) << pic;
    EXPECT_EQ(storedRecord()["picnum"].toNumber(), 3) << pic;
    EXPECT_EQ(storedRecord()["clickurl"].asString(), "https://example.org/3") << pic;
    auto stored = FileUtil::loadFileBytes(AdvertisingProxy::PICTURE_FILE);
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::string(stored->begin(), stored->end()), picture) << pic;
  }
  // The next start still names picture 3, so it is shown from the cache.
  proxy = start();
  proxy->showpic(advert("1", 3, "three", "https://example.org/3"));
  run();
  EXPECT_TRUE(proxy->shownView());
  // One for picture 3 and one for each of the two failures; the last start adds none because its
  // picture is in the cache.
  EXPECT_EQ(downloads, 3);
}

TEST_F(AdvertTest, AddressesOtherThanHttpAreNotUsed) {
  auto proxy = start();
  proxy->showpic(advert("1", 2, "two", nullptr));
  run();
  ASSERT_TRUE(proxy->shownView());
  EXPECT_EQ(proxy->shownView()->clickurl(), "");

  // Picture 2 is cached by now, so each round shows it without a download and only the click
  // address is in question. A refused address leaves the advert visible with an empty one.
  for (const char* click : {"javascript:alert(1)", "file:///etc/passwd", "https://a b", ""}) {
    proxy = start();
    proxy->showpic(advert("1", 2, "two", click));
    run();
    ASSERT_TRUE(proxy->shownView()) << click;
    EXPECT_EQ(proxy->shownView()->clickurl(), "") << click;
  }
  proxy = start();
  // Number 9 is not in the cache, so the picture would have to be fetched from this address; it is
  // refused, and the record keeps number 2.
  proxy->showpic(advert("1", 9, "file:///etc/hostname", "https://example.org/"));
  run();
  EXPECT_FALSE(proxy->shownView());
  EXPECT_EQ(storedRecord()["picnum"].toNumber(), 2);
  EXPECT_EQ(downloads, 1);
}

TEST_F(AdvertTest, TheCommandAsksTheAdvertServiceWithoutTheLoginKey) {
  auto proxy = start();
  auto user = UserData::getInstance();
  user->userid = 42;
  user->username = "ada";
  user->userkey = "secret-key";
  // The advert reply itself names a picture on the same server, so the whole chain from the
  // command to the stored record runs here.
  reply("/adv/get", R"({"isshow":"1","picnum":8,"picurl":")" + server.url("/pic/eight.png") +
                        R"(","clickurl":"https://example.org/8"})");
  ShowAdvertisingCommand().execute(platform::mvc::Notification("showAdCommand"));
  run();  // the advert request
  run();  // the picture
  auto forms = posted();
  // The picture is fetched with GET and is not in the list of posts, so only the advert request
  // counts.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].first, "/adv/get");
  EXPECT_EQ(forms[0].second["username"], "ada");
  EXPECT_EQ(forms[0].second["userid"], "42");
  EXPECT_FALSE(forms[0].second.count("userkey"));
  EXPECT_FALSE(forms[0].second.count("checkcode"));
  ASSERT_TRUE(proxy->shownView());
  EXPECT_EQ(proxy->shownView()->clickurl(), "https://example.org/8");
  EXPECT_EQ(storedRecord()["picnum"].toNumber(), 8);
}

TEST_F(AdvertTest, NoAdvertServiceMeansNoRequest) {
  // Replaces the address from SetUp before any address has been asked for, so no reset is needed
  // for it to take effect.
  platform::core::Settings::instance().set("advertServer", "");
  ShowAdvertisingCommand().execute(platform::mvc::Notification("showAdCommand"));
  run();
  EXPECT_TRUE(posted().empty());
}
