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
// A zero-length vector gives non-finite components, since 1/0 is infinite and then multiplies
// zeros.
inline Vector3 Unit(Vector3 a) { return (1 / Length(a)) * a; }
// Right-handed: Cross({1,0,0},{0,1,0}) gives {0,0,1}.
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// A rotation between frames, rows times the vector.
struct Matrix3 {
  // Indexed [row][column]; the product takes each row's dot product with the vector.
  double M[3][3];
  Vector3 operator*(Vector3 v) const {
    return {M[0][0] * v.X + M[0][1] * v.Y + M[0][2] * v.Z,
            M[1][0] * v.X + M[1][1] * v.Y + M[1][2] * v.Z,
            M[2][0] * v.X + M[2][1] * v.Y + M[2][2] * v.Z};
  }
  // For a rotation the transpose is its inverse, so this turns vectors back into the first frame.
  Matrix3 Transposed() const {
    Matrix3 t;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t.M[i][j] = M[j][i];
    return t;
  }
};

}  // namespace ephemeris
