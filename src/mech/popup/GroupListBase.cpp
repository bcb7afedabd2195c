#include "mech/popup/GroupListBase.h"

#include <algorithm>
#include <cmath>

#include "mech/event/GroupListEvent.h"
#include "mech/popup/PopupRowLabel.h"
#include "platform/ui/HorizontalLayout.h"

namespace mech {

using platform::core::Value;

void GroupListBase::buildRow(double laygap, const std::string& font, double size, std::int32_t color,
                             double alpha, double gap, bool multiple, double w, double h,
                             platform::ui::List::ItemRendererFactory renderer, double rendererWidth) {
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(laygap);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  setLayout(layout);
  labelLeft = PopupRowLabel::make(font, size, color, alpha, "right");
  addChild(labelLeft);

  list_ = platform::ui::List::create();
  // The row places the entries itself (see placeEntries).
  list_->setLayout(nullptr);
  list_->setAllowMultipleSelection(multiple);
  list_->setVerticalScrollPolicy(platform::ui::ScrollContainer::ScrollPolicy::Off);
  list_->setScrollBarDisplayMode(platform::ui::ScrollContainer::ScrollBarDisplayMode::None);
  // The boxes are a little taller than the thinnest list: show them whole.
  list_->setClipContent(false);
  list_->setItemRendererFactory(std::move(renderer));
  list_->setWidth(w);
  list_->setHeight(h);
  pitch_ = rendererWidth + gap;
  std::weak_ptr<GroupListBase> weak = std::static_pointer_cast<GroupListBase>(shared_from_this());
  list_->addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event&) {
    auto self = weak.lock();
    if (self && self->canDis) self->selectionChanged();
  });
  addChild(list_);
}

void GroupListBase::fill(const std::string& label, const std::vector<std::string>& names,
                         const std::vector<bool>& selected) {
  labelLeft->setText(label);
  std::vector<platform::core::Body> entries;
  for (std::size_t p = 0; p < names.size(); ++p) {
    Value e = Value::object();
    e["index"] = int(p + 1);
    e["name"] = names[p];
    e["isSelected"] = p < selected.size() && selected[p];
    entries.emplace_back(e);
  }
  list_->setDataProvider(std::move(entries), false);
  placeEntries();
}

void GroupListBase::placeEntries() {
  // Names wider than the pitch would run into the next entry: the pitch
  // then grows to the widest entry and a small margin.
  double widest = 0;
  for (int i = 0; auto r = list_->itemRenderer(i); ++i) widest = std::max(widest, r->width());
  const double pitch = std::max(pitch_, widest + kMinEntryGap);
  int count = 0;
  for (int i = 0; auto r = list_->itemRenderer(i); ++i, ++count) {
    r->setX(i * pitch);
    const double h = list_->explicitHeight();
    r->setY(std::isnan(h) ? 0 : (h - r->height()) / 2);
  }
  // And the list is at least as wide as its entries, so none stands outside the popup.
  const double needed = count ? (count - 1) * pitch + widest : 0;
  const double w = list_->explicitWidth();
  if (!std::isnan(w) && w < needed) list_->setWidth(needed);
}

void GroupListBase::report(const std::string& type, const Value& data) {
  auto* p = parent();
  if (!p) return;
  GroupListEvent event(type, false, platform::core::Body(data));
  p->dispatchEvent(event);
}

}  // namespace mech
