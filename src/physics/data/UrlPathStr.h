#pragma once
// UrlPathStr: the addresses of the account server's operations. The server's
// prefix (scheme and host, no trailing "/") is the `accountServer` setting,
// fixed on the first getInstance() and kept; empty keeps the program offline.

#include <string>

namespace physics {

class UrlPathStr {
 public:
  static const UrlPathStr& getInstance();
  // Reads the settings anew (a test that changes them).
  static void reset();

  std::string prefix;
  std::string LOGIN_URL;
  std::string REGISTER_URL;
  std::string AUTO_LOGIN_URL;
  std::string GET_INFO_URL;
  std::string CHANGE_PASSWORD_URL;
  std::string CHANGE_EDITUSER_URL;
  std::string MERGE_UER_URL;
  std::string APP_LOGIN;
  std::string SEND_FEED_BACK_URL;
  // The data synchronisation (nothing in the program sends it).
  std::string SYNCHRONOUS_DATA_URL;
  // The advert service (the `advertServer` setting, its path included).
  std::string AD_PIC_URL;
  // The forum's password-recovery page (host from the `forumServer` setting).
  std::string FORGOT_PASSWORD;
  // No account server is set.
  bool offline() const { return prefix.empty(); }

 private:
  UrlPathStr();
};

}  // namespace physics
