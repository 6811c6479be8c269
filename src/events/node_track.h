// A smooth quantity sampled at evenly spaced instants and read back between
// them by four-point Lagrange interpolation, for the searches over a span.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

namespace events {

// T needs T + T and double * T (double, Vector3).
template <class T>
class NodeTrack {
 public:
  NodeTrack() = default;
  // A spacing that is a power of two keeps its reciprocal exact, and the
  // readings then those of dividing by it.
  NodeTrack(double first, double spacing, std::vector<T> nodes)
      : first_(first), perSpacing_(1 / spacing), nodes_(std::move(nodes)) {}

  // Whether t has a node before it and two after, so that At is an
  // interpolation and never an extrapolation.
  bool Covers(double t) const {
    const double x = (t - first_) * perSpacing_;
    return x >= 1 && x < static_cast<double>(nodes_.size()) - 2;
  }

  T At(double t) const { return Sum(t, false); }
  // The derivative, per unit of t.
  T Rate(double t) const { return Sum(t, true); }

 private:
  // Multiplications rather than divisions: these readings sit in the
  // searches' innermost loops.
  T Sum(double t, bool derivative) const {
    const double x = (t - first_) * perSpacing_;
    const int last = static_cast<int>(nodes_.size()) - 3;
    int i = static_cast<int>(std::floor(x));
    i = i < 1 ? 1 : (i > last ? last : i);
    const double p = x - i;  // nodes at -1, 0, 1, 2
    double w[4];
    if (!derivative) {
      w[0] = -p * (p - 1) * (p - 2) / 6;
      w[1] = (p + 1) * (p - 1) * (p - 2) / 2;
      w[2] = -(p + 1) * p * (p - 2) / 2;
      w[3] = (p + 1) * p * (p - 1) / 6;
    } else {
      w[0] = -(3 * p * p - 6 * p + 2) / 6 * perSpacing_;
      w[1] = (3 * p * p - 4 * p - 1) / 2 * perSpacing_;
      w[2] = -(3 * p * p - 2 * p - 2) / 2 * perSpacing_;
      w[3] = (3 * p * p - 1) / 6 * perSpacing_;
    }
    T sum = w[0] * nodes_[i - 1];
    for (int k = 1; k < 4; ++k) sum = sum + w[k] * nodes_[i - 1 + k];
    return sum;
  }

  double first_ = 0;
  double perSpacing_ = 1;
  std::vector<T> nodes_;
};

}  // namespace events
