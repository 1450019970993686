#include "engine/core/math.hpp"

#include <numbers>

namespace engine {

namespace {
Mat3 rotationX(float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    return Mat3{{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat3 rotationY(float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    return Mat3{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat3 rotationZ(float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    return Mat3{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
} // namespace

Mat3 Mat3::fromEulerDegrees(Vec3 degrees) {
    constexpr float toRad = std::numbers::pi_v<float> / 180.0f;
    if (degrees.x == 0 && degrees.y == 0) return rotationZ(degrees.z * toRad);
    return rotationY(degrees.y * toRad) * rotationX(degrees.x * toRad) *
           rotationZ(degrees.z * toRad);
}

Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

Mat3 Mat3::transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

bool Mat3::isIdentity() const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    return true;
}

} // namespace engine
