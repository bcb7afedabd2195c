#pragma once
// ExperimentData: one saved experiment, as it stands in its file
// <storage>/<user id>/<name>.noteVO (one AMF3 object under kClassName). The
// class also keeps the name of the current experiment (NAME), under which the
// next save is written.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace physics {

class ExperimentData {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.data::ExperimentData";
  // At most this many snapshots stand in the undo history.
  static constexpr std::size_t kHistoryLimit = 20;

  // The current experiment's name (its file name without ".noteVO"); a fresh
  // newName() until something sets it. A name set with `ownsFile` (an opened
  // experiment's, or one this program has saved under) may replace its file;
  // a new one never replaces a file that is there (the store draws the next
  // free one).
  static std::string NAME();
  static void setNAME(const std::string& name, bool ownsFile = true);
  static bool ownsNAME();
  // The wall time in milliseconds since 1970-01-01 UTC, in decimal digits.
  static std::string newName();
  // A name that may name a file: the digits newName() makes, 1 to 20 of them.
  // Names from files and from the user are checked with it before any path
  // is built from them.
  static bool isValidName(const std::string& name);
  // The save day as the language shows it: "en_US" gives M/D/YYYY, any other
  // ("zh_CN") YYYY-M-D; month counted from 1, no leading zeros.
  static std::string dateText(const std::string& localeType, int year, int month, int day);
  // Today (local time) by dateText.
  static std::string today(const std::string& localeType);

  std::string name;
  std::string date;
  std::string title;
  std::string content;
  // The bench picture: bitmapWidth × bitmapHeight pixels, 4 bytes A, R, G, B
  // each, row by row from the top left; empty with width and height 0 when
  // the save had no picture.
  std::vector<std::uint8_t> bitmapDataByteArray;
  int bitmapWidth = 0;
  int bitmapHeight = 0;
  // The scene snapshot of the bench when saved (an array of records).
  platform::core::Value equipmentShellDataArray = platform::core::Value::array();
  // The undo history when saved: oldest first, the redo list, and the base
  // state pushed out of a full history (null when none).
  std::vector<platform::core::Value> undoArray;
  std::vector<platform::core::Value> restoreArray;
  platform::core::Value undoArrayShift = platform::core::Value::null();

  // The record as the file's one AMF3 object (members in the order above).
  platform::core::Value toValue() const;
  // The record of a decoded file value: none when the value is no object of
  // kClassName. Members are matched by name; a member of the wrong kind takes
  // its initial value, a history longer than the limit keeps its newest
  // entries, and a picture whose bytes do not match its size is dropped.
  static std::optional<ExperimentData> fromValue(const platform::core::Value& value);
};

}  // namespace physics
