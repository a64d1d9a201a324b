// Tracks as smooth curves: a centripetal Catmull-Rom spline through 3D control points, measured by arc
// length so that a follower moves along it at an even speed. World y is up and the handedness is glm's
// (right-handed): a rotation of +90 degrees about +y turns +z into +x, so a frame facing +z has its
// right-hand side (local +x) at world +x, and turning right means turning by a positive angle about +y.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gg {

// A place on a track: local +z runs along the curve, local +y stays as close to world +y as the curve
// allows, local +x points to the right of the direction of travel.
struct TrackFrame {
    vec3 position{0};
    quat rotation{1, 0, 0, 0};

    vec3 forward() const { return rotation * vec3(0, 0, 1); }
    vec3 right() const { return rotation * vec3(1, 0, 0); }
    vec3 up() const { return rotation * vec3(0, 1, 0); }
};

class Spline {
public:
    // Consecutive points closer than 0.1 mm count as one. Throws PathError naming the track when a point
    // is not finite or fewer than two distinct points remain. Two points make a straight line.
    explicit Spline(std::vector<vec3> controlPoints, std::string name = "track");

    const std::string& name() const { return name_; }
    // The distinct control points the curve passes through, in order.
    const std::vector<vec3>& controlPoints() const { return points_; }
    float length() const { return static_cast<float>(length_); }

    // Distances outside 0..length() clamp to the ends.
    vec3 positionAt(float distance) const;
    vec3 tangentAt(float distance) const;  // unit length
    TrackFrame frameAt(float distance) const;
    // Distance along the track of the curve point nearest to the given point. Where two passes of the
    // track are about equally near, either may be found; the windowed form below picks the pass.
    float nearestDistance(const vec3& point) const;
    // The same, looking only between two distances along the track: cheaper, and it keeps to the right
    // pass where a track comes back near itself.
    float nearestDistance(const vec3& point, float from, float to) const;

private:
    // One piece between two control points: c0 + c1 t + c2 t^2 + c3 t^3 for t in 0..1.
    struct Piece {
        glm::dvec3 c0, c1, c2, c3;
    };
    // A row of the arc-length table. The curve parameter u runs 0..pieces, piece i covering i..i+1.
    struct Sample {
        double s;                  // arc length from the start
        double u;                  // curve parameter
        double speedIn, speedOut;  // ds/du just before and just after: it jumps where pieces meet
        glm::dvec3 position;
    };
    // The samples of one piece and a sphere around them, to skip far pieces in nearest-point searches.
    struct Bounds {
        size_t first, last;  // sample indices, inclusive
        glm::dvec3 centre;
        double radius;
    };

    void addRows(size_t piece, double t0, double t1, int depth);
    glm::dvec3 evaluate(double u) const;
    glm::dvec3 derivative(double u) const;
    glm::dvec3 pieceDerivative(size_t piece, double t) const;
    double pieceLength(size_t piece, double t0, double t1) const;
    // The row that starts the table interval holding a distance or a parameter (0..rows - 2).
    size_t rowAtDistance(double s) const;
    size_t rowAtParameter(double u) const;
    double parameterAt(double distance) const;
    double distanceAtParameter(double u) const;
    vec3 tangentAtParameter(double u) const;
    double nearestParameter(const glm::dvec3& p, size_t firstSample, size_t lastSample, double uMin,
                            double uMax) const;

    std::string name_;
    std::vector<vec3> points_;
    std::vector<Piece> pieces_;
    std::vector<Sample> samples_;
    std::vector<Bounds> bounds_;
    // The rows' distances and parameters again, packed, for cache-friendly binary searches.
    std::vector<double> rowS_, rowU_;
    double length_ = 0;
};

}  // namespace gg
