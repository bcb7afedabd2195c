#pragma once
// MyExperimentPopup: the list of the logged-in user's saved experiments, one
// ExperimentView row each, the last file the store lists on top. The popup
// mediator rebuilds it (loginView) every time it opens; closing it lets go
// of every row. The title bar has only its close button. The rows are made
// from summaries of the files, and only rows within the view (and
// kPictureMarginViews view heights above and below it) hold their
// pictures, so a user with many saves opens the list at once.

#include <memory>
#include <string>

#include "physics/view/popup_view/ExperimentView.h"
#include "physics/view/popup_view/PopupViewAbstract.h"

namespace physics {

class MyExperimentPopup : public PopupViewAbstract {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::MyExperimentPopup";
  // Size and look of the one text that stands for an empty list.
  static constexpr double kMessageSize = 44;
  // How far beyond the view (in view heights) rows keep their pictures.
  static constexpr double kPictureMarginViews = 1;

  static std::shared_ptr<MyExperimentPopup> create() { return make<MyExperimentPopup>(); }
  // Makes the popup mediator build this list and rebuild it at each opening.
  static void registerPopupClass();

  // Rebuilds the list from the current user's files; nobody logged in or no
  // file gives a text instead.
  void loginView();
  // Replaces the list by one text centred in the whole body.
  void nologinView(const std::string& text);
  // The rows shown, top first.
  std::vector<std::shared_ptr<ExperimentView>> rows() const;
  // The text shown instead of rows, or null.
  const std::shared_ptr<platform::display::TextField>& messageTextField() const { return message_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MyExperimentPopup"; }

  MyExperimentPopup() = default;

 protected:
  friend class PopupViewAbstract;  // make() builds it
  void build() override;

 private:
  // Empties the body, disposing what it held.
  void clearBody();
  // Stacks the rows top-down with no gap, centred across the body, each at
  // its current scale (so the list closes up while a row shrinks away).
  void layoutRows();
  // Rows near the view show their pictures; the others let go of them.
  void showPicturesInView();

  std::shared_ptr<platform::display::TextField> message_;
};

}  // namespace physics
