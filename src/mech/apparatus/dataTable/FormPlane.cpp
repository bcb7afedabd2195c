#include "mech/apparatus/dataTable/FormPlane.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "physics/model/Locale.h"
#include "platform/ui/Utf8.h"
#include "utils/MatrixMath.h"

namespace mech {

using platform::display::Point;
using utils::MatrixMath;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGridColour = 0x14879D;
constexpr double kGridAlpha = 0.5;
constexpr double kGridStep = 34;  // ten squares across the drawn area
constexpr std::uint32_t kPointColour = 0xFFA800;
constexpr double kPointRadius = 5;
constexpr std::uint32_t kCurveColour = 0xFF0000;
// The grid at 2 units, so that it still shows at half size.
constexpr double kAxisWidth = 3, kCurveWidth = 2, kGridWidth = 2;
// Half the width of an arrowhead's base.
constexpr double kArrowHalf = 7;
// The board: the area of the plot, its arrows and its three texts.
constexpr std::uint32_t kBoardColour = 0x2E4A62;
constexpr double kBoardAlpha = 0.94;
constexpr double kBoardLeft = -30, kBoardTop = -405, kBoardRight = 690, kBoardBottom = 45;
// The largest power of ten an int holds.
constexpr int kMaxExponent = 9;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool allFinite(const std::vector<double>& v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return !v.empty();
}

// Least squares of y by a polynomial of `degree` in v, through the normal
// equations N · s = r solved as N's inverse times r (the result logged).
// The sums are taken over t = (v − mean) / spread, and the coefficients
// are turned back into those of v afterwards: the same fit, but sums of
// t⁴ stay near n where sums of v⁴ for v around 1000 would drown the
// others' digits.
std::vector<double> polyFit(const std::vector<double>& v, const std::vector<double>& y, int degree) {
  const int n = degree + 1;
  const double count = double(v.size());
  double mean = 0, spread = 0;
  for (double d : v) mean += d;
  mean /= count;
  for (double d : v) spread = std::max(spread, std::abs(d - mean));
  if (!(spread > 0) || !std::isfinite(spread)) spread = 1;  // no spread: N is singular anyway
  std::vector<double> powerSums(2 * n - 1, 0.0), right(n, 0.0);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double t = (v[i] - mean) / spread;
    double tk = 1;
    for (int k = 0; k < 2 * n - 1; ++k, tk *= t) {
      powerSums[k] += tk;
      if (k < n) right[k] += tk * y[i];
    }
  }
  std::vector<double> normal;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) normal.push_back(powerSums[i + j]);
  MatrixMath matrix, column;
  matrix.setMatrixFromVector(normal, n, n);
  column.setMatrixFromVector(right, n, 1);
  MatrixMath result = matrix.inverse();
  result.multiply(column);
  result.traceMatrix();
  // Σ α_k ((v − m)/s)^k = Σ_j v^j Σ_{k≥j} α_k C(k, j) (−m)^(k−j) / s^k.
  std::vector<double> out(n, 0.0);
  for (int k = 0; k < n; ++k) {
    const double alpha = result.getElement(k, 0) / std::pow(spread, k);
    double binomial = 1;  // C(k, j), from j = k down
    for (int j = k; j >= 0; --j) {
      out[j] += alpha * binomial * std::pow(-mean, k - j);
      binomial = binomial * j / (k - j + 1);
    }
  }
  return out;
}

std::vector<double> xsOf(const FormPlane::Points& points) {
  std::vector<double> out;
  for (const auto& p : points) out.push_back(p.x);
  return out;
}

std::vector<double> ysOf(const FormPlane::Points& points) {
  std::vector<double> out;
  for (const auto& p : points) out.push_back(p.y);
  return out;
}

std::string cutTitle(const std::string& text, const char* empty, int factor) {
  std::string out = empty;
  if (!text.empty()) {
    auto chars = platform::ui::utf8::decode(text);
    out = chars.size() > FormPlane::kTitleChars
              ? platform::ui::utf8::encode(chars.substr(0, FormPlane::kTitleChars)) + "..."
              : text;
  }
  if (factor > 2) out += " *" + std::to_string(factor);
  return out;
}

}  // namespace

std::shared_ptr<FormPlane> FormPlane::create() { return std::shared_ptr<FormPlane>(new FormPlane()); }

FormPlane::FormPlane() {
  // A dark board behind the plot and its texts: the bench is light and the
  // plot draws in white. It takes no touches (the touch area above does).
  board_ = platform::display::Canvas::create();
  board_->setTouchable(false);
  auto& g = board_->graphics();
  g.beginFill(kBoardColour, kBoardAlpha);
  g.drawRoundRect(kBoardLeft, kBoardTop, kBoardRight - kBoardLeft, kBoardBottom - kBoardTop, 40);
  g.endFill();
  addChild(board_);

  // A transparent quad, so that a touch anywhere over the plot reaches the table.
  touchArea_ = platform::display::Quad::create(kDrawn, kDrawn);
  touchArea_->setAlpha(0);
  touchArea_->setY(-kDrawn);
  addChild(touchArea_);

  layer_ = platform::display::Canvas::create();
  layer_->setTouchable(false);
  addChild(layer_);

  formula_ = platform::display::TextField::create(400, 30);
  formula_->setFontSize(20);
  formula_->setColor(kWhite);
  formula_->setTouchable(false);
  addChild(formula_);

  auto title = [](double x, double y) {
    auto t = platform::display::TextField::create(300, 30);
    t->setFontName("Arial");
    t->setFontSize(20);
    t->setColor(kWhite);
    t->setHAlign("left");
    t->setTouchable(false);
    t->setX(x);
    t->setY(y);
    return t;
  };
  xTitle_ = title(kDrawn + kArrow + 20, -15);
  yTitle_ = title(-10, -(kDrawn + kArrow) - 30);
  addChild(xTitle_);
  addChild(yTitle_);
  changeXYText();
  draw();
}

void FormPlane::setDate(const Points& points, int type, bool had0_0) {
  points_ = points;
  type_ = type;
  had0_0_ = had0_0;
  formula_->setText({});
  getsomedata();
}

void FormPlane::showLine(int index) {
  type_ = index + 1;
  formula_->setText({});
  getsomedata();
}

void FormPlane::setUnit(const std::string& xUnit, const std::string& yUnit, const std::string& xTitle,
                        const std::string& yTitle) {
  xUnit_ = xUnit;
  yUnit_ = yUnit;
  xTitleSource_ = xTitle;
  yTitleSource_ = yTitle;
  changeXYText();
}

void FormPlane::changeXYText() {
  xTitle_->setText(cutTitle(xTitleSource_, "X", kxx_));
  yTitle_->setText(cutTitle(yTitleSource_, "Y", kyy_));
}

std::string FormPlane::noFitText() { return physics::Locale::getInstance().getProperty(kNoFit); }

int FormPlane::getMinSec(double p, double q) {
  if (p == q || p == 0 || q == 0) return 1;
  if (!(std::isfinite(p) && p > 0 && std::isfinite(q) && q > 0)) return 1;
  const double lo = std::min(p, q), hi = std::max(p, q);
  double best = hi / lo;
  int e = 0;
  double v = lo;
  for (int i = 0; i <= kMaxExponent; ++i, v *= 10) {
    if (v > hi) {
      if (v / hi < best) e = i;
      break;
    }
    const double r = hi / v;
    if (r < best) {
      best = r;
      e = i;
    }
  }
  int factor = 1;
  for (int i = 0; i < e; ++i) factor *= 10;
  return factor;
}

void FormPlane::getsomedata() {
  if (points_.empty()) return;
  double maxX = points_.front().x, maxY = points_.front().y;
  for (const auto& p : points_) {
    if (p.x > maxX) maxX = p.x;
    if (p.y > maxY) maxY = p.y;
  }
  // An exchange sort that swaps only when the earlier x is strictly
  // greater: stable, and a value that is not a number never moves.
  for (std::size_t end = points_.size(); end > 1; --end)
    for (std::size_t j = 0; j + 1 < end; ++j)
      if (points_[j].x > points_[j + 1].x) std::swap(points_[j], points_[j + 1]);

  kxx_ = kyy_ = 1;
  double scale = 1;
  const int k = getMinSec(maxX, maxY);
  if (maxX > maxY) {
    maxY *= k;
    kyy_ = k;
  } else if (maxY > maxX) {
    maxX *= k;
    kxx_ = k;
  }
  if (maxX >= maxY) scale = maxX / kPlaneWidth;
  if (maxY >= maxX) scale = maxY / kPlaneHeight;
  kx_ = ky_ = scale;
  changeXYText();
  draw();
}

Point FormPlane::plot(const Point& value) const {
  if (kx_ == 0) return {0, 0};
  return {value.x / kx_ * kxx_, value.y / ky_ * kyy_};
}

void FormPlane::draw() {
  auto& g = layer_->graphics();
  g.clear();
  curve_.clear();
  coefficients_.clear();

  g.lineStyle(0);
  for (const auto& p : points_) {
    const Point at = plot(p);
    if (!finite(at)) continue;
    g.beginFill(kPointColour);
    g.drawCircle(at.x, -at.y, kPointRadius);
    g.endFill();
  }

  drawFit();
  g.lineStyle(kCurveWidth, kCurveColour);
  for (const auto& run : curve_) {
    g.moveTo(run.front().x, run.front().y);
    for (std::size_t i = 1; i < run.size(); ++i) g.lineTo(run[i].x, run[i].y);
  }

  g.lineStyle(kGridWidth, kGridColour, kGridAlpha);
  for (double at = kGridStep; at <= kDrawn + 0.5; at += kGridStep) {
    g.moveTo(at, 0);
    g.lineTo(at, -kDrawn);
    g.moveTo(0, -at);
    g.lineTo(kDrawn, -at);
  }
  g.lineStyle(kAxisWidth, kWhite);
  g.moveTo(0, 0);
  g.lineTo(kDrawn, 0);
  g.moveTo(0, 0);
  g.lineTo(0, -kDrawn);
  g.lineStyle(0);
  g.beginFill(kWhite);
  g.drawPolygon({{kDrawn, -kArrowHalf}, {kDrawn + kArrow, 0}, {kDrawn, kArrowHalf}});
  g.drawPolygon({{-kArrowHalf, -kDrawn}, {0, -(kDrawn + kArrow)}, {kArrowHalf, -kDrawn}});
  g.endFill();
}

template <class Model>
void FormPlane::drawSampled(int firstX, Model model) {
  // A sample outside the drawn band only moves the pen; one inside draws
  // from the previous sample, cut where that segment enters the band, so a
  // steep curve never throws a line far off the plot.
  Points run;
  bool havePrev = false, prevInside = false;
  Point prev;
  auto flush = [&] {
    if (run.size() > 1) curve_.push_back(run);
    run.clear();
  };
  for (int x = firstX; x < int(kDrawn); ++x) {
    const double v = model(double(x));
    const Point here{double(x), v};
    const bool inside = std::isfinite(v) && v >= 0 && v <= kDrawn;
    if (!inside) {
      flush();
    } else if (!havePrev) {
      // The first sample only places the pen.
    } else if (prevInside) {
      if (run.empty()) run.push_back({prev.x, -prev.y});
      run.push_back({here.x, -v});
    } else if (std::isfinite(prev.y)) {
      const double edge = prev.y < 0 ? 0 : kDrawn;
      const double t = (edge - prev.y) / (v - prev.y);
      run.push_back({prev.x + t * (here.x - prev.x), -edge});
      run.push_back({here.x, -v});
    } else {
      run.push_back({here.x, -v});
    }
    prev = here;
    havePrev = true;
    prevInside = inside;
  }
  flush();
}

void FormPlane::drawFit() {
  if (type_ == Polyline) {
    Points run;
    for (const auto& p : points_) {
      const Point at = plot(p);
      if (!finite(at)) {
        if (run.size() > 1) curve_.push_back(run);
        run.clear();
        continue;
      }
      run.push_back({at.x, -at.y});
    }
    if (run.size() > 1) curve_.push_back(run);
    return;
  }
  if (type_ != Line && type_ != Parabola && type_ != Inverse) return;

  Points plotted;
  plotted.reserve(points_.size());
  for (const auto& p : points_) plotted.push_back(plot(p));

  std::vector<double> shown;
  if (type_ == Line) {
    auto c = getNiheAB(plotted);
    // With the origin among the points the drawn line goes through it: the
    // fitted slope from there (the formula keeps the fitted intercept).
    const double a = had0_0_ ? 0 : c[0], b = c[1];
    if (allFinite(c)) drawSampled(0, [&](double x) { return a + b * x; });
    shown = getNiheAB(points_);
  } else if (type_ == Parabola) {
    auto c = getNiheABC(plotted);
    if (allFinite(c)) drawSampled(0, [&](double x) { return c[0] + c[1] * x + c[2] * x * x; });
    shown = getNiheABC(points_);
  } else {
    auto c = getNiheFanAB(plotted);
    if (allFinite(c)) drawSampled(1, [&](double x) { return c[0] + c[1] / x; });
    shown = getNiheFanAB(points_);
  }
  if (allFinite(shown)) {
    coefficients_ = shown;
    formula_->setText(formula(type_, shown));
  } else {
    formula_->setText(noFitText());
  }
}

std::vector<double> FormPlane::getNiheAB(const Points& points) {
  return polyFit(xsOf(points), ysOf(points), 1);
}

std::vector<double> FormPlane::getNiheABC(const Points& points) {
  return polyFit(xsOf(points), ysOf(points), 2);
}

std::vector<double> FormPlane::getNiheFanAB(const Points& points) {
  std::vector<double> u;
  for (const auto& p : points) u.push_back(1 / p.x);
  return polyFit(u, ysOf(points), 1);
}

std::string FormPlane::coefficientText(double value) {
  if (value == 0) value = 0;  // a negative zero reads 0.000
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string FormPlane::formula(int type, const std::vector<double>& c) {
  auto signed_ = [](double v) { return (v < 0 ? "" : "+") + coefficientText(v); };
  switch (type) {
    case Line:
      if (c.size() < 2) return {};
      return "y=" + coefficientText(c[0]) + signed_(c[1]) + "*x";
    case Parabola:
      if (c.size() < 3) return {};
      return "y=" + coefficientText(c[0]) + signed_(c[1]) + "*x" + signed_(c[2]) + "*x²";
    case Inverse:
      if (c.size() < 2) return {};
      return "y=" + coefficientText(c[0]) + signed_(c[1]) + "/x";
    default:
      return {};
  }
}

}  // namespace mech
