// A plain three-component vector for the event geometry.
#pragma once

#include <cmath>

namespace ephemeris {

struct Vector3 {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline Vector3 operator*(double k, Vector3 a) { return {k * a.X, k * a.Y, k * a.Z}; }
inline double Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline double Length(Vector3 a) { return std::sqrt(Dot(a, a)); }
inline Vector3 Unit(Vector3 a) { return (1 / Length(a)) * a; }

}  // namespace ephemeris
