#pragma once
// FormPlane: the data table's graph panel. It plots the table's (x, y)
// points on one square plot of 300 × 300 units (a 40-unit margin makes the
// drawn area 340 × 340), magnifies the axis with the smaller largest value
// by a power of ten, and on request draws a least-squares straight line,
// parabola or inverse-proportion curve, or a polyline through the points,
// writing the fitted formula under the plot. Its origin is the plot's lower
// left corner; values grow to the right and upwards (screen y = −value).
// It only draws: the table hands it points and titles. A dark board lies
// under it all, so the white plot reads on the light bench.

#include <memory>
#include <string>
#include <vector>

#include "mech/base/PhysicsBase.h"
#include "platform/display/Canvas.h"
#include "platform/display/Point.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

namespace mech {

class FormPlane : public PhysicsBase {
 public:
  using Points = std::vector<platform::display::Point>;
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.form::FormPlane";
  static std::shared_ptr<FormPlane> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FormPlane"; }

  // Fit types (`_type`).
  enum Fit { None = 0, Line = 1, Parabola = 2, Inverse = 3, Polyline = 4 };

  // Plot size and margin, units.
  static constexpr double kPlaneWidth = 300, kPlaneHeight = 300, kOffxy = 40;
  static constexpr double kDrawn = kPlaneWidth + kOffxy;  // 340
  // Length of the axes' arrowheads beyond the drawn area.
  static constexpr double kArrow = 21;
  // Titles longer than this many characters are cut and end in "...".
  static constexpr std::size_t kTitleChars = 30;
  // Shown instead of a formula when the fit has no finite coefficients
  // (too few different x values, x = 0 for the inverse proportion, all
  // points at the origin, a value that is not a number).
  // (the language's text of this key).
  static constexpr const char* kNoFit = "form_no_fit";
  static std::string noFitText();

  // Takes the points (table order) and the fit type; `had0_0` is true when
  // one point is (0, 0). Clears the formula, recomputes and redraws.
  void setDate(const Points& points, int type = None, bool had0_0 = false);
  // Fit type = bar index (0..3) + 1; clears the formula, recomputes and redraws.
  void showLine(int index);
  // The axis titles (the header texts of the X and Y columns); units are
  // kept and not shown. Called by the table on every frame.
  void setUnit(const std::string& xUnit, const std::string& yUnit, const std::string& xTitle = {},
               const std::string& yTitle = {});
  double getHeight() const { return kDrawn; }

  // What the panel shows now.
  int type() const { return type_; }
  bool had0_0() const { return had0_0_; }
  const Points& points() const { return points_; }  // sorted by x after a plot
  int kxx() const { return kxx_; }
  int kyy() const { return kyy_; }
  double kx() const { return kx_; }  // data units per plot unit, both axes
  double ky() const { return ky_; }
  std::string formulaText() const { return formula_->text(); }
  std::string xTitleText() const { return xTitle_->text(); }
  std::string yTitleText() const { return yTitle_->text(); }
  // The raw-value coefficients (a, b[, c]) of the shown fit; empty for none
  // and the polyline.
  const std::vector<double>& coefficients() const { return coefficients_; }
  // The fitted curve or polyline as drawn: runs of points in the panel's
  // units (screen y = −value).
  const std::vector<Points>& drawnCurve() const { return curve_; }

  // The power of ten 10^e (e ≥ 0) that brings the smaller of two positive
  // maxima nearest in ratio to the larger (a tie keeps the smaller power);
  // 1 when they are equal, either is 0 or either is not a finite number
  // greater than 0. At most 10^9, the largest that fits the factor's int.
  static int getMinSec(double p, double q);
  // Least squares through the normal equations: (a, b) of y = a + b·x,
  // (a, b, c) of y = a + b·x + c·x², (a, b) of y = a + b/x. Not finite
  // (NaN) when the system is singular or the sums are not finite.
  static std::vector<double> getNiheAB(const Points& points);
  static std::vector<double> getNiheABC(const Points& points);
  static std::vector<double> getNiheFanAB(const Points& points);
  // The formula text of a fit: "y=" a, then b with "*x" (or "/x"), then c
  // with "*x²"; three decimals each, "+" before b and c unless negative.
  static std::string formula(int type, const std::vector<double>& coefficients);
  // A coefficient with exactly three decimals ("-0.000" for a small negative).
  static std::string coefficientText(double value);

 protected:
  FormPlane();

 private:
  void getsomedata();
  void changeXYText();
  void draw();
  void drawFit();
  // Samples the model at every whole plot x from `firstX` to 339.
  template <class Model>
  void drawSampled(int firstX, Model model);
  platform::display::Point plot(const platform::display::Point& value) const;

  std::shared_ptr<platform::display::Canvas> board_;
  std::shared_ptr<platform::display::Quad> touchArea_;
  std::shared_ptr<platform::display::Canvas> layer_;
  std::shared_ptr<platform::display::TextField> formula_, xTitle_, yTitle_;

  Points points_;
  int type_ = None;
  bool had0_0_ = false;
  int kxx_ = 0, kyy_ = 0;
  double kx_ = 1, ky_ = 1;
  std::string xUnit_, yUnit_, xTitleSource_, yTitleSource_;
  std::vector<double> coefficients_;
  std::vector<Points> curve_;
};

}  // namespace mech
