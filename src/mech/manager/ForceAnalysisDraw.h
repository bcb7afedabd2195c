#pragma once
// ForceAnalysisDraw: the force-analysis layer. The frame loop empties it
// every frame and hands it each force of the analysed bodies, as the impulse
// it gives in one step: it draws an arrow from the body (0.05 units per
// impulse unit, at most 400 units, about 170 units a newton) out of the
// pictures of its atlas, with a label "name：value N" (impulse × 0.294 / 1000
// N). Arrows go into one batch, labels into another: each label is two
// kept pictures, its name and its value (see TextPictures), so a crowd of
// them costs two quads a label and one draw call, and a name or value seen
// before is not laid out again. Without a window, where pictures run out,
// or until a new picture is drawn (see kFramesBetweenCommits), a label is
// a text field from the pool instead, drawn the same. It
// also outlines the selected bodies (a white shape on each body's view) and
// offers the vector surface that the frame loop's draw callbacks draw on.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/CachedLayer.h"
#include "platform/display/Canvas.h"
#include "platform/display/Graphics.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextPictures.h"
#include "platform/phys/Vec2.h"

namespace platform::phys {
class Body;
}

namespace mech {

class ForceAnalysisDraw : public platform::display::Sprite {
 public:
  // Label kinds: a support force "F1", "F2" … (numbered per frame), the
  // weight "g", friction "f", thrust "T".
  enum LabelKind { kContact = 0, kWeight = 1, kFriction = 2, kThrust = 3 };
  static constexpr double MAX_FORCE = 400;     // the longest arrow, units
  static constexpr double kArrowScale = 0.05;  // units of arrow per impulse unit
  // The atlas of the arrow pictures: "jiantou" (head), "jianshen" (shaft)
  // and "yuan" (dot) followed by the grade 1 to 6.
  static constexpr const char* ATLAS = "ForceAnalysisDraw";
  static constexpr int kGrades = 6;

  // One arrow drawn since the last clear().
  struct Arrow {
    const platform::phys::Body* body;
    platform::phys::Vec2 force;  // impulse per step, as handed over
    platform::phys::Vec2 start, end;
    double newtons;
    int kind;
    int grade;  // 1 (drawn to scale, white) to 6 (shortened most, red)
    std::string label;
    // The label's centre, its turn (radians) and colour 0xRRGGBB.
    platform::phys::Vec2 labelAt;
    double labelRotation;
    std::uint32_t labelColor;
  };

  // Registers the atlas with the resource manager (once per program).
  static std::shared_ptr<ForceAnalysisDraw> create();

  // The running number to 0, every label back to the pool, the arrow batch
  // emptied. The vector surface is left as it is.
  void clear();
  // An arrow for `force` (impulse per step) from the body's position, or from `start`.
  void drawSimpleForce(const platform::phys::Body& body, platform::phys::Vec2 force, int kind = kContact);
  void drawForce(const platform::phys::Body& body, platform::phys::Vec2 start, platform::phys::Vec2 force,
                 int kind = kContact);
  // Outlines the selection: the touch manager's selected item when the list
  // is empty, else the listed bodies (the move tool's). Only a selectable
  // view's body that is dynamic, or whose view is a selectable joint view or
  // a thruster marker, gets an outline. The same selection as last time
  // changes nothing.
  void drawBorder(const std::vector<std::shared_ptr<platform::phys::Body>>& bodyList);

  // The vector surface handed to the draw callbacks.
  platform::display::Graphics& graphics() { return graphics_->graphics(); }
  const std::vector<Arrow>& arrows() const { return arrows_; }
  // The batch the arrow pictures go into, the batch of the labels' pictures
  // (two quads a label), and the box of this frame's labels drawn as text
  // fields instead.
  const platform::display::QuadBatch& arrowBatch() const {
    settle(0);
    return *arrowBatch_;
  }
  const platform::display::QuadBatch& labelBatch() const {
    settle(0);
    return *labelBatch_;
  }
  const platform::display::Sprite& labelBox() const { return *labelBox_; }
  // New pictures are drawn into their page at most once in this many frames.
  static constexpr int kFramesBetweenCommits = 20;
  // The kept pictures of names and values, or null (no window).
  const platform::display::TextPictures* labelPictures() const { return pictures_.get(); }
  // The outline shape kept for a body (made on its first outlining), or null.
  std::shared_ptr<platform::display::Canvas> borderViewOf(const platform::phys::Body& body) const;

  // "F1：1.5N", "g：1N", "F：2.00e+4N": the label of a force of `newtons`,
  // its name ("F1", "g") followed by its value ("：1.5N").
  static std::string labelText(int kind, int number, double newtons);
  static std::string labelName(int kind, int number);
  static std::string labelValue(double newtons);
  // The colour grade of an arrow shortened by s (1: not shortened).
  static int gradeFor(double s);
  std::string className() const override { return "ForceAnalysisDraw"; }
  // Puts this frame's arrows and labels into their batches, unless each
  // picture stands within `tolerance` units of where the batches show it
  // already (then they are kept, and the layer counts as still). The frame
  // loop calls it once the forces are drawn; the batches' readers and
  // render() call it too (with 0: exactly, and with kStillPixels).
  void settle(double tolerance) const;
  // settle() to kStillPixels of a window pixel, as the layer stands on the stage.
  void finishFrame();
  // Draws the new label pictures into their page first, when their turn has
  // come. While the arrows and labels stay where they were drawn (to
  // kStillPixels of a window pixel: a resting pile), they show from a kept
  // picture of them (see CachedLayer) instead of being drawn again.
  void render(platform::display::Painter& painter) override;
  static constexpr double kStillPixels = 0.125;
  // Whether the last frame showed the kept picture.
  bool shownFromPicture() const { return layer_.shownFromPicture(); }

 protected:
  ForceAnalysisDraw() = default;

 private:
  struct GradeArt {
    std::shared_ptr<platform::display::Image> head, shaft, dot;
  };
  struct Outline {
    std::weak_ptr<platform::phys::Body> body;
    std::shared_ptr<platform::display::Canvas> view;
  };
  void build();
  std::shared_ptr<platform::display::TextField> takeLabel();
  void putArrowArt(int grade, platform::phys::Vec2 start, platform::phys::Vec2 end) const;
  // A text with the picture last found for it, kept while the pictures'
  // generation stands: a resting pile's labels need no look-up.
  struct KeptText {
    std::string text;
    const platform::display::TextPictures::Picture* picture = nullptr;
    std::uint64_t generation = 0;
  };
  const platform::display::TextPictures::Picture* pictureOf(KeptText& text);
  // The label as its two pictures for the label batch; false when they cannot be had.
  bool putLabelPictures(KeptText& name, KeptText& value, std::uint32_t colour,
                        const platform::display::Matrix& place);
  // Pictures at the window's pixels a unit: made, or made anew when that changed.
  void preparePictures();
  void takeOutlinesOff();
  void outline(const std::shared_ptr<platform::phys::Body>& body);

  std::shared_ptr<platform::display::Sprite> labelBox_;
  std::shared_ptr<platform::display::Canvas> graphics_, lines_;
  std::shared_ptr<platform::display::QuadBatch> arrowBatch_, labelBatch_;
  std::unique_ptr<platform::display::TextPictures> pictures_;
  int framesSinceCommit_ = 0;
  std::shared_ptr<platform::display::BitmapFont> labelFont_;
  GradeArt art_[kGrades];
  // The labels shown this frame, given back to the pool by clear().
  std::vector<std::shared_ptr<platform::display::TextField>> labels_;
  std::vector<Arrow> arrows_;
  int contactNumber_ = 0;
  // The value last written for each place in the frame's arrow list, with
  // its newtons, and the names by number: a resting pile's texts are not
  // formatted anew.
  struct ShownValue {
    double newtons = 0;
    KeptText value;
  };
  std::vector<ShownValue> shownValues_;
  std::vector<KeptText> contactNames_;
  KeptText otherNames_[4];  // by kind
  // Value texts by the number they show (cleared when it grows past kValueTextsKept).
  static constexpr std::size_t kValueTextsKept = 16384;
  std::unordered_map<double, std::string> valueTexts_;
  std::string valueText(double newtons);

  // The selection last outlined: its single item, the bodies asked for and
  // those given an outline; the outline shapes kept per body.
  std::weak_ptr<void> lastSingle_;
  std::vector<std::weak_ptr<platform::phys::Body>> lastAsked_;
  std::vector<std::weak_ptr<platform::phys::Body>> outlined_;
  bool outlinedOnce_ = false;
  std::unordered_map<const platform::phys::Body*, Outline> borderViews_;

  // What goes into the batches: an arrow's art and a label's two pictures,
  // as this frame drew them (`drawn_`) and as the batches hold them (`put_`).
  struct ArtPlace {
    int grade;
    platform::phys::Vec2 start, end;
  };
  struct LabelPlace {
    const platform::display::TextPictures::Picture *first, *second;
    std::uint32_t colour;
    platform::display::Matrix place;
    double left, top;
  };
  struct Places {
    std::vector<ArtPlace> art;
    std::vector<LabelPlace> labels;
    std::uint64_t generation = 0;  // of the label pictures
  };
  // Whether `a` shows every picture of `b` within `tolerance` units.
  bool near(const Places& a, const Places& b, double tolerance) const;
  // The farthest a corner of an arrow's art lies from its line, units.
  double artReach() const;
  Places drawn_;
  mutable Places put_;
  mutable bool settled_ = true;
  mutable bool putSinceRender_ = false;  // the batches were filled anew since the last frame drawn

  // The layer's kept picture and what its canvases held when drawn.
  platform::display::CachedLayer layer_;
  std::uint64_t shownGraphics_ = 0, shownLines_ = 0;
};

}  // namespace mech
