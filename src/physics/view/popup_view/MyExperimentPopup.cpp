/*
 * Fills the popup's body with either a stack of experiment rows or one centred text, both through
 * clearBody(), so the two never stand together. loginView() reads the records, makes the rows and
 * has layoutRows() stack them. Scrolling and every new layout end in showPicturesInView(), which
 * decides which rows hold pictures. The body's children are themselves the list of rows; no second
 * list is kept.
 */
#include "physics/view/popup_view/MyExperimentPopup.h"

#include "physics/data/UserData.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/mvc/Facade.h"

namespace physics {

void MyExperimentPopup::registerPopupClass() {
  PopupViewMediator::setPopupClass(
      PopupViewMediator::Kind::MyExperiment,
      [] { return std::static_pointer_cast<PopupViewAbstract>(create()); },
      [](PopupViewAbstract& popup) {
        // Runs on the popup as its base type; one of another class is skipped.
        if (auto* list = dynamic_cast<MyExperimentPopup*>(&popup)) list->loginView();
      });
}

void MyExperimentPopup::build() {
  PopupViewAbstract::build();
  setTitleTextFieldText(getLocaleString("my_experiments"));
  setRightButtonLabel(getLocaleString("close"));
  // A closed list keeps no rows: the next opening reads the files again.
  addEventListener(platform::display::Event::REMOVED_FROM_STAGE, [this](platform::display::Event& e) {
    if (e.target() == this) clearBody();
  });
  bodyScrollContainer->addEventListener(BasePanelScreen::SCROLL,
                                        [this](platform::display::Event&) { showPicturesInView(); });
}

// Keeps pictures in a band of three view heights. With a view of 600 scrolled to 900 the band runs
// from 300 to 2100, and a row that just touches an edge still counts as inside.
void MyExperimentPopup::showPicturesInView() {
  const double view = bodyScrollContainer->height();
  const double top = bodyScrollContainer->verticalScrollPosition() - view * kPictureMarginViews;
  const double bottom = bodyScrollContainer->verticalScrollPosition() + view * (1 + kPictureMarginViews);
  for (const auto& row : rows()) {
    // A row's pivot is its lower right corner.
    const double rowBottom = row->y(), rowTop = rowBottom - row->rowHeight() * row->scaleY();
    row->setPictureShown(rowBottom >= top && rowTop <= bottom);
  }
}

void MyExperimentPopup::clearBody() {
  auto& content = *bodyScrollContainer->content();
  content.removeChildren(0, -1, true);
  // The field was disposed with the other children, so messageTextField() must give null from here
  // on.
  message_.reset();
  // A shorter list or the text would otherwise start at the old scroll position.
  bodyScrollContainer->setVerticalScrollPosition(0);
  bodyScrollContainer->invalidate();
}

void MyExperimentPopup::nologinView(const std::string& text) {
  clearBody();
  message_ =
      platform::display::TextField::create(bodyScrollContainer->width(), bodyScrollContainer->height(), text);
  message_->setFontName("Verdana");
  message_->setFontSize(kMessageSize);
  message_->setColor(0x000000);
  message_->setBold(true);
  message_->setHAlign("center");
  message_->setVAlign("center");
  message_->setTouchable(false);
  bodyScrollContainer->content()->addChild(message_);
  bodyScrollContainer->invalidate();
}

void MyExperimentPopup::loginView() {
  if (!UserData::isLogin()) {
    nologinView(getLocaleString("please_login_first"));
    return;
  }
  auto user = UserData::getInstance();
  std::vector<std::shared_ptr<ExperimentData>> records;
  // Without the proxy the records stay empty, and the list shows the same text as for a user with
  // no saves.
  if (auto proxy = platform::mvc::Facade::current().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME))
    records = proxy->getExperimentDataVector(user ? user->userid : 0, true);
  if (records.empty()) {
    nologinView(getLocaleString("you_have_not_saved_experiments"));
    return;
  }
  clearBody();
  auto& content = *bodyScrollContainer->content();
  // The body owns the rows and the rows own these callbacks; a shared pointer in them would close
  // a circle and keep the list alive.
  std::weak_ptr<MyExperimentPopup> weak = std::static_pointer_cast<MyExperimentPopup>(shared_from_this());
  for (const auto& record : records) {
    if (!record) continue;
    auto row = ExperimentView::create(record);
    row->onLayoutChanged = [weak] {
      if (auto list = weak.lock()) list->layoutRows();
    };
    row->onOpened = [weak] {
      if (auto list = weak.lock()) list->removeFromDisplayList();
    };
    // Each row goes on top: the last file listed is the first row.
    content.addChildAt(row, 0);
  }
  // One layout after the last row is in, since each new row at the front pushes the others down.
  layoutRows();
}

std::vector<std::shared_ptr<ExperimentView>> MyExperimentPopup::rows() const {
  std::vector<std::shared_ptr<ExperimentView>> out;
  // Child order is row order, top first; a message field fails the cast and is left out.
  for (const auto& child : bodyScrollContainer->content()->children())
    if (auto row = std::dynamic_pointer_cast<ExperimentView>(child)) out.push_back(row);
  return out;
}

void MyExperimentPopup::layoutRows() {
  const double across = bodyScrollContainer->width();
  double y = 0;
  for (const auto& row : rows()) {
    // A row's pivot is its lower right corner.
    row->setX(across / 2 + row->rowWidth() / 2);
    // Added before y is set, as y is the row's lower edge: heights 200 and 200, the second at
    // scale 0.5, give 200 and 300.
    y += row->rowHeight() * row->scaleY();
    row->setY(y);
  }
  bodyScrollContainer->invalidate();
  // Rows can come into view without a scroll when one above them shrinks, so the pictures are
  // checked here too.
  showPicturesInView();
}

}  // namespace physics
