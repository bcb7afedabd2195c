#include <gtest/gtest.h>

#include "platform/core/RecordSharing.h"

using platform::core::RecordSharing;
using platform::core::Value;

namespace {

Value record(int id, double x) {
  Value r = Value::object("cn.com.mirelo.mech.view::Box");
  r["id"] = id;
  r["mech"]["x"] = x;
  return r;
}

Value snapshot(std::initializer_list<Value> records) { return Value::array(records); }

}  // namespace

// The undo history keeps steps that differ in a record or two: unchanged
// records (in place, or one off after a record came or went) are held once,
// and neither snapshot reads differently for it.
TEST(RecordSharing, UnchangedRecordsAreHeldOnceAndReadAsBefore) {
  const Value older = Value(snapshot({record(1, 10), record(2, 20), record(3, 30)}));
  struct Case {
    const char* what;
    Value fresh;
    std::vector<int> sharedWith;  // per fresh record: older's index, or -1
  };
  const Case cases[] = {
      {"one moved", snapshot({record(1, 10), record(2, 25), record(3, 30)}), {0, -1, 2}},
      {"one drawn first", snapshot({record(4, 0), record(1, 10), record(2, 20), record(3, 30)}), {-1, 0, 1, 2}},
      {"one deleted", snapshot({record(1, 10), record(3, 30)}), {0, 2}},
  };
  for (const Case& c : cases) {
    const Value before = older;
    Value shared = RecordSharing::shareUnchanged(c.fresh, older);
    EXPECT_EQ(shared, c.fresh) << c.what;
    for (std::size_t i = 0; i < c.sharedWith.size(); ++i) {
      const int j = c.sharedWith[i];
      const bool same = j >= 0 && &std::as_const(shared)[i].asObject() == &older[std::size_t(j)].asObject();
      EXPECT_EQ(same, j >= 0) << c.what << ", record " << i;
    }
    shared[0]["mech"]["x"] = -1;  // a later write to one step stays in it
    EXPECT_EQ(older, before) << c.what;
  }
  EXPECT_EQ(RecordSharing::shareUnchanged(Value(3), older), Value(3));
}
