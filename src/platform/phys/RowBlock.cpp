#include "platform/phys/RowBlock.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "platform/phys/Body.h"
#include "platform/phys/Cp.h"
#include "platform/phys/RowJoint.h"

namespace platform::phys {

std::vector<std::shared_ptr<RowBlock>> RowBlock::form(const std::vector<std::shared_ptr<Constraint>>& joints,
                                                      double h, std::vector<Stiffened>& stiffened) {
  std::vector<RowJoint*> candidates;
  for (const auto& c : joints) {
    auto* j = dynamic_cast<RowJoint*>(c.get());
    if (!j) continue;
    j->block_.reset();
    if (!j->inWorldSolver() || !j->active) continue;
    for (size_t i = 0; i < j->bodies().size(); ++i) j->bodyAt(i)->tensionInertia_ = 0;
    if (j->heldRigidly(h) || (j->springsImplicitly(h))) candidates.push_back(j);
  }
  // Springs stiffen a turn as rigid joints do: their own stiffness is taken
  // relative to a mass without the turning (State::springMass), which the
  // added inertia leaves as it is.
  for (RowJoint* j : candidates) j->addTensionStiffness(h);
  stiffened.clear();
  for (RowJoint* j : candidates)
    for (size_t i = 0; i < j->bodies().size(); ++i) {
      Body* b = j->bodyAt(i);
      cpBody* e = RowJoint::engineOf(b);
      const double inverse = RowJoint::turnInverse(b);
      if (inverse == e->i_inv) continue;  // not stiffened, or already taken
      stiffened.push_back({b, e->i_inv});
      e->i_inv = inverse;
    }
  // Union–find over the moving bodies: joints meet where they share one.
  std::vector<size_t> parent(candidates.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::unordered_map<const Body*, size_t> owner;
  for (size_t i = 0; i < candidates.size(); ++i)
    for (const auto& b : candidates[i]->bodies()) {
      if (!b || !b->isDynamic()) continue;
      auto [it, fresh] = owner.try_emplace(b.get(), i);
      if (!fresh) parent[root(i)] = root(it->second);
    }
  std::vector<std::shared_ptr<RowBlock>> blocks;
  std::unordered_map<size_t, RowBlock*> byRoot;
  for (size_t i = 0; i < candidates.size(); ++i) {
    auto [it, fresh] = byRoot.try_emplace(root(i), nullptr);
    if (fresh) {
      blocks.push_back(std::make_shared<RowBlock>());
      it->second = blocks.back().get();
    }
    it->second->members_.push_back(candidates[i]);
    it->second->rows_ += candidates[i]->rowCount();
  }
  std::erase_if(blocks, [](const auto& b) { return b->rows_ > kMaxRows; });
  for (const auto& b : blocks)
    for (RowJoint* j : b->members_) j->block_ = b;
  return blocks;
}

void RowBlock::release(std::vector<std::shared_ptr<RowBlock>>& blocks, std::vector<Stiffened>& stiffened) {
  for (const auto& b : blocks) {
    // Where each soft pin's solve aimed its end, and where its turning takes it (see State::predicted).
    const RowJoint* evaluated = nullptr;
    for (const Entry& e : b->entries_) {
      RowJoint& j = *e.joint;
      RowJoint::State& s = j.state_[e.row];
      if (!givesAsPin(j) || !(s.k > 0)) continue;
      if (evaluated != &j) j.evaluate(j.h_, j.scratch_);
      evaluated = &j;
      if (e.row >= j.scratch_.size()) continue;
      s.predicted = s.error + j.h_ * RowJoint::rowVelocity(s.row) + (std::isfinite(s.ahead) ? s.ahead : 0);
      s.curve = j.scratch_[e.row].value - s.bound - s.predicted;
      // Not for a body turning far in a step (see takeHeldMasses), nor one
      // that touches something: closed in full, their curve flings them.
      for (int i = 0; i < s.row.count; ++i) {
        const Body* body = s.row.terms[i].body;
        if (std::fabs(RowJoint::engineOf(body)->w) * j.h_ > kHeldTurn || body->touching_) s.curve = 0;
      }
    }
    for (RowJoint* j : b->members_) j->block_.reset();
  }
  blocks.clear();
  for (const Stiffened& s : stiffened) {
    cpBody* e = RowJoint::engineOf(s.body);
    // A body whose mass was set during the step keeps the inertia it was given.
    if (e->i_inv == 1 / s.body->tensionInertia_) e->i_inv = s.ownInverse;
  }
  stiffened.clear();
}

void RowBlock::gather() {
  entries_.clear();
  for (RowJoint* j : members_)
    for (size_t i = 0; i < j->state_.size(); ++i)
      if (j->state_[i].side == RowJoint::Side::Equal) entries_.push_back({j, i});
}

void RowBlock::solveDense(std::vector<double>& a, std::vector<double>& b, size_t n) {
  // Rows are taken as pivots in turn; a column without a pivot among the
  // rows left is a freedom the others already fix (two pins holding one
  // body twice) and takes nothing, while the row stays for the columns after
  // it: it may be the only one left that holds them. (Dropping it with the
  // column, a beam pinned twice, with a hook on it, pushed the hook's load a
  // billion pixels in one position pass.) The rows left over at the end only
  // repeat the others.
  std::vector<size_t> pivotRow(n, n);
  size_t row = 0;
  for (size_t col = 0; col < n && row < n; ++col) {
    size_t best = row;
    for (size_t r = row + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[best * n + col])) best = r;
    if (best != row) {
      for (size_t k = 0; k < n; ++k) std::swap(a[row * n + k], a[best * n + k]);
      std::swap(b[row], b[best]);
    }
    const double pivot = a[row * n + col];
    double scale = 0;
    for (size_t k = 0; k < n; ++k) scale = std::max(scale, std::fabs(a[row * n + k]));
    if (!(std::fabs(pivot) > 1e-12 * scale) || !std::isfinite(pivot)) continue;
    for (size_t r = row + 1; r < n; ++r) {
      const double f = a[r * n + col] / pivot;
      if (f == 0) continue;
      for (size_t k = col; k < n; ++k) a[r * n + k] -= f * a[row * n + k];
      b[r] -= f * b[row];
    }
    pivotRow[col] = row++;
  }
  std::vector<double> x(n, 0);
  for (size_t col = n; col-- > 0;) {
    const size_t p = pivotRow[col];
    if (p == n) continue;
    double s = b[p];
    for (size_t k = col + 1; k < n; ++k) s -= a[p * n + k] * x[k];
    x[col] = s / a[p * n + col];
  }
  b = std::move(x);
}

void RowBlock::solveVelocity(double dt) {
  if (calls_++ % members_.size() != 0) return;
  gather();
  if (calls_ == 1) takeHeldMasses();
  solveEqualities(dt);
  // Rows kept within a range (limits, slack strings) one at a time after the
  // block, as projected Gauss–Seidel does: solved together with the rest they
  // would take load the equalities should carry.
  for (RowJoint* j : members_) j->solveRows(dt, true);
}

bool RowBlock::givesAsPin(const RowJoint& j) {
  return !j.rigid_ && j.holdsAPoint() && std::isinf(j.limitImpulse(j.h_));
}

void RowBlock::takeHeldMasses() {
  const size_t n = entries_.size();
  bool soft = false;
  for (const Entry& e : entries_) soft = soft || givesAsPin(*e.joint);
  if (!soft) return;
  // The rows' gradients along the bodies' motion alone (no turning), whose
  // masses stay the same in every pose.
  auto linearK = [](const RowJoint::Row& a, const RowJoint::Row& b) {
    double k = 0;
    for (int i = 0; i < a.count; ++i)
      for (int j = 0; j < b.count; ++j)
        if (a.terms[i].body == b.terms[j].body)
          k += RowJoint::engineOf(a.terms[i].body)->m_inv * a.terms[i].linear.dot(b.terms[j].linear);
    return k;
  };
  double total = 0;  // the most any row can move: every moving body of the block
  for (RowJoint* j : members_)
    for (size_t i = 0; i < j->bodies().size(); ++i) {
      const Body* b = j->bodyAt(i);
      if (b->isDynamic() && std::find(counted_.begin(), counted_.end(), b) == counted_.end()) {
        counted_.push_back(b);
        total += b->mass();
      }
    }
  counted_.clear();
  std::vector<double> a(n * n), inverse(n * n, 0);
  for (size_t r = 0; r < n; ++r) {
    const RowJoint::Row& rr = entries_[r].joint->state_[entries_[r].row].row;
    for (size_t c = 0; c < n; ++c) a[r * n + c] = linearK(rr, entries_[c].joint->state_[entries_[c].row].row);
    a[r * n + r] *= 1 + kRelaxation;
    inverse[r * n + r] = 1;
  }
  invertDense(a, inverse, n);
  for (size_t r = 0; r < n; ++r) {
    RowJoint::State& s = entries_[r].joint->state_[entries_[r].row];
    const double held = inverse[r * n + r];
    if (!givesAsPin(*entries_[r].joint) || !std::isfinite(held)) continue;
    bool turnsFar = false;
    for (int i = 0; i < s.row.count; ++i)
      turnsFar = turnsFar || std::fabs(RowJoint::engineOf(s.row.terms[i].body)->w) * entries_[r].joint->h_ > kHeldTurn;
    if (turnsFar) continue;
    double target = std::min(held, total);
    if (s.lastSpringMass > 0) target = std::min(target, kHeldRise * s.lastSpringMass);
    if (target > s.springMass) {
      s.springMass = target;
      continue;
    }
    // A pin that holds no more than its own two bodies (a link on a fixed
    // point) aims past its bodies' turning within the step (solveEqualities),
    // unless a body touches something.
    bool aims = true;
    for (int i = 0; i < s.row.count; ++i) aims = aims && !s.row.terms[i].body->touching_;
    if (aims) s.ahead = 0;
  }
}

void RowBlock::invertDense(std::vector<double>& a, std::vector<double>& x, size_t n) {
  // Gauss–Jordan with partial pivoting; x starts as the identity. A column
  // whose pivot vanishes (rows the others already fix) is left as it is.
  for (size_t col = 0; col < n; ++col) {
    size_t best = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[best * n + col])) best = r;
    if (best != col)
      for (size_t k = 0; k < n; ++k) {
        std::swap(a[col * n + k], a[best * n + k]);
        std::swap(x[col * n + k], x[best * n + k]);
      }
    const double pivot = a[col * n + col];
    if (!(std::fabs(pivot) > 1e-300) || !std::isfinite(pivot)) continue;
    for (size_t k = 0; k < n; ++k) {
      a[col * n + k] /= pivot;
      x[col * n + k] /= pivot;
    }
    for (size_t r = 0; r < n; ++r) {
      const double f = a[r * n + col];
      if (r == col || f == 0) continue;
      for (size_t k = 0; k < n; ++k) {
        a[r * n + k] -= f * a[col * n + k];
        x[r * n + k] -= f * x[col * n + k];
      }
    }
  }
}

void RowBlock::solveEqualities(double dt) {
  const size_t n = entries_.size();
  if (n == 0) return;
  for (RowJoint* j : members_) j->evaluate(dt, j->scratch_);  // the poses at the end of the step
  a_.assign(n * n, 0);
  b_.assign(n, 0);
  lo_.assign(n, 0);
  hi_.assign(n, 0);
  clamped_.assign(n, 0);
  for (size_t r = 0; r < n; ++r) {
    RowJoint& j = *entries_[r].joint;
    RowJoint::State& s = j.state_[entries_[r].row];
    const RowJoint::Row& p = j.scratch_[entries_[r].row];
    const double jMax = j.limitImpulse(dt);
    lo_[r] = s.side == RowJoint::Side::Lower ? 0 : -jMax;
    hi_[r] = s.side == RowJoint::Side::Upper ? 0 : jMax;
    if (!(s.k > 0) || !std::isfinite(p.value)) {
      a_[r * n + r] = 1;  // holds nothing this step
      clamped_[r] = 1;
      continue;
    }
    // The equations the single-row solve iterates towards, on the gradients of
    // the step's start: the mixed (end-of-step) gradients make a Newton step
    // that a light body between two heavy constraints throws far off.
    for (size_t c = 0; c < n; ++c) {
      const RowJoint& jc = *entries_[c].joint;
      a_[r * n + c] = RowJoint::crossK(s.row, jc.state_[entries_[c].row].row);
    }
    a_[r * n + r] *= 1 + kRelaxation;
    if (j.rigid_) {
      if (RowJoint::turnsFar(s.row, dt))
        b_[r] = -(RowJoint::rowVelocity(s.row) + (s.row.value - j.rowTarget(s)) / dt);
      else
        b_[r] = -(p.value - j.rowTarget(s)) / dt;
      continue;
    }
    // A spring row: the fixed point its single-row update iterates to,
    // J·v + biasRate·C + γ·λ = 0, with the compliance γ of its spring.
    const double gamma = j.compliance(s);
    if (!std::isfinite(gamma)) {
      a_[r * n + r] = 1;
      clamped_[r] = 1;
      continue;
    }
    const double e = std::clamp(s.error, -j.errorLimit(), j.errorLimit());
    a_[r * n + r] += gamma;
    // A soft pin's start missed where the step before aimed it by the curve
    // its links turned along (State::miss): no stretch of the spring, so
    // closed in full, as a stiff row closes its error, not damped away.
    const double bent = givesAsPin(j) ? std::clamp(s.miss, -j.errorLimit(), j.errorLimit()) : 0;
    const double velocity = RowJoint::rowVelocity(s.row);
    // A pin that aims past its turning (State::ahead) takes that curve at the
    // speeds the solve starts from, once: re-taken in every iteration it
    // would be a Newton step on mixed gradients.
    if (calls_ == 1 && std::isfinite(s.ahead)) {
      const double curve = p.value - s.row.value - dt * velocity;
      s.ahead = std::isfinite(curve) ? std::clamp(curve, -j.errorLimit(), j.errorLimit()) : 0;
    }
    const double ahead = std::isfinite(s.ahead) ? s.ahead : 0;
    b_[r] = -(velocity + j.biasRate_ * (e - bent) + (bent + ahead) / dt + gamma * s.acc);
  }
  // Rows that would pass their bound are held at it and the rest solved
  // again. Rows the others fix give back what they were started with, unless
  // a row reaches its force cap: what it cannot hold, they must.
  delta_.assign(n, 0);
  if (calls_ == 1) findFixedRows();
  bool fixing = false;
  for (size_t r = 0; r < n && r < fixed_.size(); ++r)
    if (fixed_[r] && !clamped_[r]) {
      clamped_[r] = 1;
      delta_[r] = -entries_[r].joint->state_[entries_[r].row].acc;
      fixing = true;
    }
  for (int pass = 0; pass < 4; ++pass) {
    std::vector<double> a(a_), b(b_);
    for (size_t r = 0; r < n; ++r) {
      if (!clamped_[r]) continue;
      for (size_t c = 0; c < n; ++c) {
        if (c != r) b[c] -= a[c * n + r] * delta_[r];
        a[c * n + r] = 0;
        a[r * n + c] = 0;
      }
      a[r * n + r] = 1;
      b[r] = delta_[r];
    }
    solveDense(a, b, n);
    bool more = false;
    for (size_t r = 0; r < n; ++r) {
      if (clamped_[r]) continue;
      const double acc = entries_[r].joint->state_[entries_[r].row].acc;
      double d = std::isfinite(b[r]) ? b[r] : 0;
      if (acc + d < lo_[r] || acc + d > hi_[r]) {
        d = std::clamp(acc + d, lo_[r], hi_[r]) - acc;
        clamped_[r] = 1;
        more = true;
      }
      delta_[r] = d;
    }
    if (more && fixing) {
      for (size_t r = 0; r < n && r < fixed_.size(); ++r)
        if (fixed_[r]) {
          clamped_[r] = 0;
          delta_[r] = 0;
        }
      fixing = false;
    }
    if (!more) break;
  }
  for (size_t r = 0; r < n; ++r) {
    RowJoint::State& s = entries_[r].joint->state_[entries_[r].row];
    if (delta_[r] == 0 || !std::isfinite(delta_[r])) continue;
    s.acc += delta_[r];
    RowJoint::applyImpulse(s.row, delta_[r]);
  }
}

void RowBlock::findFixedRows() {
  // Symmetric elimination in the rows' order over the rows that hold
  // something, on the coupling without the relaxation: the coupling is
  // J·M⁻¹·Jᵀ (plus the springs' compliance), so a row's pivot is the freedom
  // left to it once the rows before it hold, none for a row they already fix.
  const size_t n = entries_.size();
  fixed_.assign(n, 0);
  std::vector<size_t> live;
  for (size_t r = 0; r < n; ++r)
    if (!clamped_[r]) live.push_back(r);
  const size_t m = live.size();
  if (m < 2) return;
  std::vector<double> k(m * m), own(m);
  for (size_t i = 0; i < m; ++i) {
    for (size_t j = 0; j < m; ++j) k[i * m + j] = a_[live[i] * n + live[j]];
    const RowJoint::State& s = entries_[live[i]].joint->state_[entries_[live[i]].row];
    k[i * m + i] -= kRelaxation * RowJoint::crossK(s.row, s.row);
    own[i] = k[i * m + i];
  }
  for (size_t c = 0; c < m; ++c) {
    const double pivot = k[c * m + c];
    if (!(pivot > kFixedShare * own[c]) || !std::isfinite(pivot)) {
      fixed_[live[c]] = 1;
      continue;
    }
    for (size_t r = c + 1; r < m; ++r) {
      const double f = k[r * m + c] / pivot;
      if (f == 0) continue;
      for (size_t j = c; j < m; ++j) k[r * m + j] -= f * k[c * m + j];
    }
  }
}

double RowBlock::solvePosition() {
  // The stiff rows whose error is on the side they hold, at the poses now.
  struct Held {
    RowJoint* joint;
    size_t row;
    double error;
  };
  // Rows the others fix correct nothing: their error is the others' to keep
  // (a pinned ball's string does not drag the crossbar it is pinned to).
  std::vector<Held> held;
  size_t entry = 0;  // the rows held at a value come in the order of entries_
  for (RowJoint* j : members_) {
    if (!j->rigid_) {  // springs correct no position
      for (const RowJoint::State& s : j->state_) entry += s.side == RowJoint::Side::Equal;
      continue;
    }
    j->evaluate(0, j->scratch_);
    const double cap = std::min(RowJoint::kMaxCorrection, j->errorLimit());
    for (size_t i = 0; i < j->state_.size(); ++i) {
      if (j->state_[i].side != RowJoint::Side::Equal) continue;
      const bool fixed = entry < fixed_.size() && fixed_[entry];
      ++entry;
      if (fixed || i >= j->scratch_.size()) continue;
      const double e = j->heldError(i);
      if (e != 0) held.push_back({j, i, std::clamp(e, -cap, cap)});
    }
  }
  const size_t n = held.size();
  double worst = 0;
  for (RowJoint* j : members_)
    if (j->rigid_) worst = std::max(worst, j->solveRowPositions(true));
  if (n == 0) return worst;
  a_.assign(n * n, 0);
  b_.assign(n, 0);
  for (size_t r = 0; r < n; ++r) {
    const RowJoint::Row& rr = held[r].joint->scratch_[held[r].row];
    for (size_t c = 0; c < n; ++c) a_[r * n + c] = RowJoint::crossK(rr, held[c].joint->scratch_[held[c].row]);
    b_[r] = -held[r].error;
    worst = std::max(worst, std::fabs(held[r].error));
  }
  solveDense(a_, b_, n);
  for (size_t r = 0; r < n; ++r) RowJoint::move(held[r].joint->scratch_[held[r].row], b_[r]);
  return worst;
}

}  // namespace platform::phys
