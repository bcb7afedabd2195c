#pragma once
// IMehanicsPop: a row of a mechanics property popup, made by the popup from
// a row record (a plain record whose `itemType` names the row's class) and
// filled from that record on every reload. A row reports a change by
// dispatching a non-bubbling event on its parent, the popup's content layer.

#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"

namespace mech {

class IMehanicsPop {
 public:
  virtual ~IMehanicsPop() = default;

  // The row's display object (what the popup adds to its content layer).
  virtual platform::display::DisplayObject& popView() = 0;
  // Fills the row from its record (labels, value, choices); called again on
  // every reload of the popup.
  virtual void setData(const platform::core::Value& record) = 0;
  // True when the row's left label takes part in the alignment of the labels.
  virtual bool needAlign() const = 0;
  // Width of the row's left label, units; writing it sets that width.
  virtual double leftWidth() const = 0;
  virtual void setLeftWidth(double width) = 0;
  // What the popup hands the row right after making it when the record has
  // `itemTypeParam`: the names of the choices, and the gap between them and
  // the list width (−1: not given). Rows without such arguments ignore it.
  virtual void construct(const std::vector<std::string>& names, int listGap, int listWidth) {
    (void)names;
    (void)listGap;
    (void)listWidth;
  }
};

}  // namespace mech
