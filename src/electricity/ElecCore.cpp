#include "electricity/ElecCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "electricity/utils/HashMap.h"
#include "electricity/utils/VectorUtil.h"
#include "utils/MatrixMath.h"

namespace electricity {

using utils::MatrixMath;

namespace {

enum Field { kFlag, kStart, kEnd, kResistance, kVoltage, kCurrent };

// Gn = L·U with the row exchanges in `perm`, kept in place of Gn.
struct LuFactors {
  int n = 0;
  std::vector<double> lu;
  std::vector<int> perm;

  // Solves Gn·x = b; b is replaced by x.
  void solve(std::vector<double>& b) const {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) {
      double s = b[perm[i]];
      for (int j = 0; j < i; ++j) s -= lu[i * n + j] * x[j];
      x[i] = s;
    }
    for (int i = n - 1; i >= 0; --i) {
      double s = x[i];
      for (int j = i + 1; j < n; ++j) s -= lu[i * n + j] * x[j];
      x[i] = s / lu[i * n + i];
    }
    b = std::move(x);
  }
};

// LU with partial pivoting; none when a pivot is negligible against its
// column (see ElecCore::kSingularPivot) or not finite.
std::optional<LuFactors> factor(const MatrixMath& gn) {
  LuFactors f;
  f.n = gn.rows();
  f.lu = gn.m();
  f.perm.resize(f.n);
  const int n = f.n;
  std::vector<double> columnScale(n, 0.0);
  for (int i = 0; i < n; ++i) {
    f.perm[i] = i;
    for (int j = 0; j < n; ++j) columnScale[j] = std::max(columnScale[j], std::abs(f.lu[i * n + j]));
  }
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::abs(f.lu[i * n + k]) > std::abs(f.lu[p * n + k])) p = i;
    const double pivot = f.lu[p * n + k];
    if (!std::isfinite(pivot) || !(std::abs(pivot) > ElecCore::kSingularPivot * columnScale[k]))
      return std::nullopt;
    if (p != k) {
      std::swap_ranges(f.lu.begin() + k * n, f.lu.begin() + (k + 1) * n, f.lu.begin() + p * n);
      std::swap(f.perm[k], f.perm[p]);
    }
    for (int i = k + 1; i < n; ++i) {
      const double l = f.lu[i * n + k] / pivot;
      f.lu[i * n + k] = l;
      if (l == 0) continue;
      for (int j = k + 1; j < n; ++j) f.lu[i * n + j] -= l * f.lu[k * n + j];
    }
  }
  return f;
}

// Whether every node reaches the reference (index m) through branches;
// a node that does not floats, and Gn is singular whatever its rounding.
bool everyNodeReachesTheReference(int m, const std::vector<int>& from, const std::vector<int>& to) {
  std::vector<int> parent(m + 1);
  for (int k = 0; k <= m; ++k) parent[k] = k;
  auto root = [&](int k) {
    while (parent[k] != k) k = parent[k] = parent[parent[k]];
    return k;
  };
  auto index = [m](int k) { return k < 0 ? m : k; };
  for (std::size_t i = 0; i < from.size(); ++i) parent[root(index(from[i]))] = root(index(to[i]));
  for (int k = 0; k < m; ++k)
    if (root(k) != root(m)) return false;
  return true;
}

bool allFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

void ElecCore::clear() {
  branchNum_ = 0;
  nodeNum_ = 0;
  VectorUtil::clear(elecRowsVector_);
}

void ElecCore::setHead(int branchNum) { branchNum_ = branchNum; }

void ElecCore::appendRow(double branchFlag_, double startNodeFlag_, double endNodeFlag_, double resistance_,
                         double voltageSource_, double currentSource_) {
  elecRowsVector_.push_back(
      {branchFlag_, startNodeFlag_, endNodeFlag_, resistance_, voltageSource_, currentSource_});
}

bool ElecCore::fresh_allNotes() {
  HashMap<int> nodes;
  for (int i = 0; i < branchNum_; ++i)
    for (int f : {kStart, kEnd}) {
      const double node = elecRowsVector_[i][f];
      // A node number becomes an int index: anything else would be undefined.
      if (!std::isfinite(node) || node != std::trunc(node) ||
          std::abs(node) > std::numeric_limits<int>::max())
        return false;
      nodes.put(int(node), int(node));
    }
  allNotes_ = nodes.get_ValyeArray();
  std::sort(allNotes_.begin(), allNotes_.end());
  nodeNum_ = int(allNotes_.size());
  return true;
}

std::optional<ElecCore::Result> ElecCore::calcCircuit() {
  if (branchNum_ <= 0 || std::size_t(branchNum_) > elecRowsVector_.size()) return std::nullopt;
  if (!fresh_allNotes()) return std::nullopt;
  const int b = branchNum_;
  const int m = nodeNum_ - 1;  // unknowns: every node but the reference
  for (int i = 0; i < b; ++i)
    if (!(elecRowsVector_[i][kResistance] > 0) || !std::isfinite(elecRowsVector_[i][kResistance]))
      return std::nullopt;

  // Row of a node in A, or −1 for the reference.
  auto rowOf = [&](double node) {
    const int k = int(std::lower_bound(allNotes_.begin(), allNotes_.end(), int(node)) - allNotes_.begin());
    return k < m ? k : -1;
  };
  std::vector<int> from(b), to(b);
  MatrixMath a(m, b), g(b, b), us(b, 1), is(b, 1);
  for (int i = 0; i < b; ++i) {
    const Row& r = elecRowsVector_[i];
    from[i] = rowOf(r[kStart]);
    to[i] = rowOf(r[kEnd]);
    // A branch from a node to itself leaves its column empty.
    if (from[i] != to[i]) {
      a.setElement(from[i], i, 1);
      a.setElement(to[i], i, -1);
    }
    g.setElement(i, i, 1 / r[kResistance]);
    us.setElement(i, 0, r[kVoltage]);
    is.setElement(i, 0, r[kCurrent]);
  }
  MatrixMath ag = a.clone();
  ag.multiply(g);
  MatrixMath in = ag.clone();
  in.multiply(us);
  MatrixMath ais = a.clone();
  ais.multiply(is);
  in.substract(ais);
  MatrixMath gn = ag.clone();
  gn.multiply(a.transpose());

  if (!everyNodeReachesTheReference(m, from, to)) return std::nullopt;
  auto lu = factor(gn);
  if (!lu) return std::nullopt;

  // Node voltages as hi + lo: hi from the first solve, lo the refinements.
  std::vector<double> hi = in.m(), lo(m, 0.0);
  lu->solve(hi);
  auto at = [](const std::vector<double>& v, int k) { return k < 0 ? 0.0 : v[k]; };
  Result result;
  result.Ub.resize(b);
  result.Ib.resize(b);
  auto branches = [&] {
    for (int i = 0; i < b; ++i) {
      const Row& r = elecRowsVector_[i];
      // A source's drop Ub − Us is tiny beside Ub itself (3e-7 of 3 V on a
      // 1e-6 Ω battery), so the rounding of hi − hi is carried along exactly.
      const double a = at(hi, from[i]), c = -at(hi, to[i]);
      const double d = a + c, cc = d - a;
      const double rest = ((a - (d - cc)) + (c - cc)) + (at(lo, from[i]) - at(lo, to[i]));
      result.Ub[i] = d + rest;
      result.Ib[i] = ((d - r[kVoltage]) + rest) / r[kResistance] + r[kCurrent];
    }
  };
  for (int round = 0; round < kRefinements; ++round) {
    branches();
    // The residual In − Gn·U is the current the branches leave at each node.
    std::vector<double> residual(m, 0.0);
    for (int i = 0; i < b; ++i) {
      if (from[i] == to[i]) continue;
      if (from[i] >= 0) residual[from[i]] -= result.Ib[i];
      if (to[i] >= 0) residual[to[i]] += result.Ib[i];
    }
    lu->solve(residual);
    for (int k = 0; k < m; ++k) lo[k] += residual[k];
  }
  branches();

  result.Un.resize(nodeNum_);
  for (int k = 0; k < m; ++k) result.Un[k] = hi[k] + lo[k];
  result.Un[nodeNum_ - 1] = 0;
  if (!allFinite(result.Un) || !allFinite(result.Ub) || !allFinite(result.Ib)) return std::nullopt;
  return result;
}

}  // namespace electricity
