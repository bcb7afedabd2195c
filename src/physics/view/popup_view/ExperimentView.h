#pragma once
// ExperimentView: one row of the list of saved experiments: the title, the
// save day, the bench picture in a pale frame, the description, a delete
// button and a rule under them. A tap (a touch that ends less than
// kTapDistance stage units from where it began) on the picture opens the
// experiment; a tap on the delete button asks first, and only OK shrinks the
// row away and deletes its file. A row that leaves the stage lets go of its
// picture's texture and its parts.
//
// A row of a summary (a record with its picture's size but not its bytes,
// as the list reads many saves) is laid out at once and reads its picture
// from the store only while the list shows it (setPictureShown); opening
// reads the whole experiment from the store.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics/base/BaseButton.h"
#include "physics/base/BaseSprite.h"
#include "physics/data/ExperimentData.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/render/Pixels.h"

namespace physics {

class ExperimentView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::ExperimentView";
  // Display names by which a tap tells the picture and the delete button apart.
  static constexpr const char* PICTURE_NAME = "experimentPicture";
  static constexpr const char* DELETE_BUTTON_NAME = "deleteButton";
  // A touch that ends this far (stage units) or farther from its start is a drag.
  static constexpr double kTapDistance = 15;
  // The shrink and fade of a deleted row, in seconds.
  static constexpr double kDeleteSeconds = 0.3;
  // The picture's width; its frame is kFrameMargin larger each way.
  static constexpr double kPictureWidth = 300;
  static constexpr double kFrameMargin = 20;

  // The picture of a saved experiment (4 bytes A, R, G, B a pixel, row by
  // row) as pixels; empty when the bytes do not fill width × height.
  static platform::render::Pixels pixelsOfArgb(const std::vector<std::uint8_t>& argb, int width, int height);
  // Pixels as a saved experiment keeps them (A, R, G, B, straight alpha).
  static std::vector<std::uint8_t> argbOfPixels(const platform::render::Pixels& pixels);

  // A row showing `record` (a null record gives an empty row).
  static std::shared_ptr<ExperimentView> create(std::shared_ptr<ExperimentData> record);

  // The record shown.
  std::shared_ptr<ExperimentData> experimentData;
  // The title (300 × 58), the save day and the description.
  std::shared_ptr<platform::display::TextField> nameTextField, dateTextField, contentTextField;

  // Called on every step of the delete tween and once the row is gone, so
  // that the list closes up.
  std::function<void()> onLayoutChanged;
  // Called after a tap on the picture sent the experiment to be opened.
  std::function<void()> onOpened;

  // The picture and its frame (null when the record has no picture), the
  // delete button and the rule.
  const std::shared_ptr<platform::display::Image>& picture() const { return picture_; }
  const std::shared_ptr<platform::display::Quad>& pictureFrame() const { return frame_; }
  const std::shared_ptr<BaseButton>& deleteButton() const { return deleteButton_; }
  // The row's size at scale 1: as wide as its rule, down to the rule's bottom.
  double rowWidth() const { return rowWidth_; }
  double rowHeight() const { return rowHeight_; }
  // True once the row let go of its parts.
  bool isDisposed() const { return disposed_; }

  // Shows the picture (read from the store when the record has only its
  // size) and the texts, or lets go of them and their textures; the row
  // keeps its size either way.
  void setPictureShown(bool shown);

  // What the taps do: open the experiment; ask whether to delete it.
  void openExperiment();
  void askToDelete();
  // Deletes after the confirmation: the shrink tween, then the file and the row.
  void deleteConfirmed();

  void dispose() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ExperimentView"; }

 protected:
  ExperimentView() = default;

 private:
  void build();
  void onTouch(platform::display::TouchEvent& e);
  // The row's file is deleted and the row taken out of the list.
  void removeRow();
  // The row's experiment as the store holds it; null when it is not there.
  std::shared_ptr<ExperimentData> stored() const;

  std::shared_ptr<platform::display::Image> picture_;
  std::shared_ptr<platform::display::Texture> pictureTexture_;
  std::shared_ptr<platform::display::Quad> frame_;
  double pictureHeight_ = 0;
  bool pictureMissing_ = false, textsShown_ = false;
  // The three texts, made afresh (not yet drawn) and not on the row.
  void makeTexts();
  std::shared_ptr<platform::display::DisplayObject> line_;
  std::shared_ptr<BaseButton> deleteButton_;
  double rowWidth_ = 0, rowHeight_ = 0;
  int touchId_ = -1;
  double touchStartX_ = 0, touchStartY_ = 0;
  bool deleting_ = false, disposed_ = false;
};

}  // namespace physics
