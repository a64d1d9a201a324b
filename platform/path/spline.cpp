#include "platform/path/spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/path/path_error.h"

namespace gg {

namespace {

using glm::dvec3;

// Table density: rows at most this far apart along the curve and at least this many per piece, then
// split further wherever cubic interpolation between two rows would miss by more than 10 micrometres.
constexpr double kMaxRowSpacing = 0.5;
constexpr int kMinRowsPerPiece = 8;
constexpr double kRowTolerance = 1e-5;
constexpr int kMaxSplits = 10;
constexpr double kSamePoint = 1e-4;

// Five-point Gauss-Legendre rule on -1..1; on a half-metre row of a smooth curve its error is far below
// a micrometre.
constexpr double kGaussX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                               0.9061798459386640};
constexpr double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                               0.2369268850561891};

// Cubic Hermite between (x0, y0) and (x1, y1) with slopes m0 and m1, at x.
double hermite(double x0, double x1, double y0, double y1, double m0, double m1, double x) {
    const double h = x1 - x0;
    if (h <= 0) return y0;
    const double t = (x - x0) / h, t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * y1 +
           (t3 - t2) * h * m1;
}

double distanceToChord(const dvec3& p, const dvec3& a, const dvec3& b, double& along) {
    const dvec3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    along = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return glm::length(p - (a + ab * along));
}

}  // namespace

Spline::Spline(std::vector<vec3> controlPoints, std::string name) : name_(std::move(name)) {
    for (size_t i = 0; i < controlPoints.size(); ++i) {
        const vec3& p = controlPoints[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw PathError("track '" + name_ + "': control point " + std::to_string(i) +
                            " is not a finite number");
        if (points_.empty() || glm::distance(points_.back(), p) >= kSamePoint) points_.push_back(p);
    }
    if (points_.size() < 2)
        throw PathError("track '" + name_ + "': needs at least 2 distinct control points, got " +
                        std::to_string(points_.size()));

    // Phantom points mirrored beyond each end make the end tangents point along the first and last
    // chords, so the curve starts and ends exactly on the first and last points.
    std::vector<dvec3> q;
    q.reserve(points_.size() + 2);
    q.push_back(2.0 * dvec3(points_[0]) - dvec3(points_[1]));
    for (const vec3& p : points_) q.emplace_back(p);
    const size_t n = points_.size();
    q.push_back(2.0 * dvec3(points_[n - 1]) - dvec3(points_[n - 2]));

    // Centripetal knots (square root of the chord) as Hermite tangents; this form never loops or cusps
    // inside a piece, unlike the uniform one.
    for (size_t i = 0; i + 3 < q.size(); ++i) {
        const dvec3 &p0 = q[i], &p1 = q[i + 1], &p2 = q[i + 2], &p3 = q[i + 3];
        const double d01 = std::sqrt(glm::distance(p0, p1));
        const double d12 = std::sqrt(glm::distance(p1, p2));
        const double d23 = std::sqrt(glm::distance(p2, p3));
        const dvec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
        const dvec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
        pieces_.push_back({p1, m1, -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2, 2.0 * p1 - 2.0 * p2 + m1 + m2});
    }

    const double startSpeed = glm::length(pieceDerivative(0, 0.0));
    samples_.push_back({0.0, 0.0, startSpeed, startSpeed, evaluate(0.0)});
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Bounds b{samples_.size() - 1, 0, {}, 0};
        const double estimate = pieceLength(i, 0.0, 1.0);
        const int rows = std::max(kMinRowsPerPiece, static_cast<int>(std::ceil(estimate / kMaxRowSpacing)));
        for (int r = 0; r < rows; ++r)
            addRows(i, static_cast<double>(r) / rows, static_cast<double>(r + 1) / rows, 0);
        // The last row of a piece is the first of the next, which leaves it at its own speed.
        if (i + 1 < pieces_.size()) samples_.back().speedOut = glm::length(pieceDerivative(i + 1, 0.0));
        b.last = samples_.size() - 1;
        dvec3 lo = samples_[b.first].position, hi = lo;
        for (size_t k = b.first; k <= b.last; ++k) {
            lo = glm::min(lo, samples_[k].position);
            hi = glm::max(hi, samples_[k].position);
        }
        b.centre = (lo + hi) * 0.5;
        for (size_t k = b.first; k <= b.last; ++k)
            b.radius = std::max(b.radius, glm::distance(b.centre, samples_[k].position));
        bounds_.push_back(b);
    }
    samples_.back().u = static_cast<double>(pieces_.size());
    length_ = samples_.back().s;
    for (const Sample& s : samples_) {
        rowS_.push_back(s.s);
        rowU_.push_back(s.u);
    }
}

void Spline::addRows(size_t piece, double t0, double t1, int depth) {
    // Rows are split until cubic interpolation between them finds the middle of the row within
    // kRowTolerance; where the speed changes fast (unevenly spaced points) that takes more rows.
    const Sample& a = samples_.back();
    const double tm = (t0 + t1) * 0.5;
    const double sm = a.s + pieceLength(piece, t0, tm);
    const double s1 = sm + pieceLength(piece, tm, t1);
    const double speedM = glm::length(pieceDerivative(piece, tm));
    const double speed1 = glm::length(pieceDerivative(piece, t1));
    const double base = static_cast<double>(piece);
    // A row shorter than the tolerance cannot miss by more than that, which bounds the splitting.
    if (depth < kMaxSplits && s1 - a.s > kRowTolerance && a.speedOut > 1e-9 && speed1 > 1e-9) {
        const double guess = hermite(a.s, s1, base + t0, base + t1, 1.0 / a.speedOut, 1.0 / speed1, sm);
        if (std::abs(guess - (base + tm)) * speedM > kRowTolerance) {
            addRows(piece, t0, tm, depth + 1);
            addRows(piece, tm, t1, depth + 1);
            return;
        }
    }
    samples_.push_back({s1, base + t1, speed1, speed1, evaluate(base + t1)});
}

size_t Spline::rowAtDistance(double s) const {
    const auto it = std::upper_bound(rowS_.begin(), rowS_.end(), s);
    return std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(it - rowS_.begin() - 1, 0)),
                    samples_.size() - 2);
}

size_t Spline::rowAtParameter(double u) const {
    const auto it = std::upper_bound(rowU_.begin(), rowU_.end(), u);
    return std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(it - rowU_.begin() - 1, 0)),
                    samples_.size() - 2);
}

dvec3 Spline::evaluate(double u) const {
    const size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), pieces_.size() - 1);
    const double t = std::clamp(u - static_cast<double>(i), 0.0, 1.0);
    const Piece& p = pieces_[i];
    return p.c0 + t * (p.c1 + t * (p.c2 + t * p.c3));
}

dvec3 Spline::derivative(double u) const {
    const size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), pieces_.size() - 1);
    return pieceDerivative(i, std::clamp(u - static_cast<double>(i), 0.0, 1.0));
}

dvec3 Spline::pieceDerivative(size_t piece, double t) const {
    const Piece& p = pieces_[piece];
    return p.c1 + t * (2.0 * p.c2 + t * 3.0 * p.c3);
}

double Spline::pieceLength(size_t piece, double t0, double t1) const {
    const double half = (t1 - t0) * 0.5, mid = (t0 + t1) * 0.5;
    double sum = 0;
    for (int k = 0; k < 5; ++k)
        sum += kGaussW[k] * glm::length(pieceDerivative(piece, mid + half * kGaussX[k]));
    return sum * half;
}

double Spline::parameterAt(double distance) const {
    if (!(distance > 0)) return 0.0;  // NaN lands at the start too
    if (distance >= length_) return samples_.back().u;
    const size_t k = rowAtDistance(distance);
    const Sample& a = samples_[k];
    const Sample& b = samples_[k + 1];
    // u(s) is smooth with slope 1/speed at each row; where the curve nearly stops, fall back to linear.
    if (a.speedOut < 1e-9 || b.speedIn < 1e-9) return a.u + (b.u - a.u) * (distance - a.s) / (b.s - a.s);
    return std::clamp(hermite(a.s, b.s, a.u, b.u, 1.0 / a.speedOut, 1.0 / b.speedIn, distance), a.u, b.u);
}

double Spline::distanceAtParameter(double u) const {
    if (!(u > 0)) return 0.0;
    if (u >= samples_.back().u) return length_;
    const size_t k = rowAtParameter(u);
    const Sample& a = samples_[k];
    const Sample& b = samples_[k + 1];
    return std::clamp(hermite(a.u, b.u, a.s, b.s, a.speedOut, b.speedIn, u), a.s, b.s);
}

vec3 Spline::positionAt(float distance) const {
    return vec3(evaluate(parameterAt(distance)));
}

vec3 Spline::tangentAtParameter(double u) const {
    dvec3 d = derivative(u);
    if (glm::length(d) < 1e-9) {
        // The curve stops for an instant (a point where it turns back): use the direction across it.
        const double e = 1e-4;
        d = evaluate(std::min(u + e, samples_.back().u)) - evaluate(std::max(u - e, 0.0));
        if (glm::length(d) < 1e-12) d = dvec3(points_.back()) - dvec3(points_.front());
        if (glm::length(d) < 1e-12) return {0, 0, 1};
    }
    return vec3(glm::normalize(d));
}

vec3 Spline::tangentAt(float distance) const {
    return tangentAtParameter(parameterAt(distance));
}

TrackFrame Spline::frameAt(float distance) const {
    const double u = parameterAt(distance);
    const vec3 forward = tangentAtParameter(u);
    // Right is level (no roll), so up is world up leaned only as far as a slope needs.
    vec3 right = glm::cross(vec3(0, 1, 0), forward);
    if (glm::length(right) < 1e-4) {
        // Running straight up or down: no level right exists; take the shortest turn from +z instead.
        right = glm::rotation(vec3(0, 0, 1), forward) * vec3(1, 0, 0);
    }
    right = glm::normalize(right);
    const vec3 up = glm::cross(forward, right);
    TrackFrame f;
    f.position = vec3(evaluate(u));
    f.rotation = glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
    return f;
}

double Spline::nearestParameter(const dvec3& p, size_t firstSample, size_t lastSample, double uMin,
                                double uMax) const {
    // Nearest chord of the table first. The piece whose bounding sphere lies nearest is searched first,
    // so that the best distance is small early and most other pieces are skipped by their sphere alone.
    const auto begin = std::upper_bound(bounds_.begin(), bounds_.end(), firstSample,
                                        [](size_t k, const Bounds& b) { return k < b.last; });
    const auto end = std::lower_bound(begin, bounds_.end(), lastSample,
                                      [](const Bounds& b, size_t k) { return b.first < k; });
    double best = std::numeric_limits<double>::infinity();
    size_t bestRow = firstSample;
    double bestAlong = 0;
    auto searchPiece = [&](const Bounds& b) {
        const size_t k0 = std::max(b.first, firstSample), k1 = std::min(b.last, lastSample);
        for (size_t k = k0; k < k1; ++k) {
            double along;
            const double d = distanceToChord(p, samples_[k].position, samples_[k + 1].position, along);
            if (d < best) best = d, bestRow = k, bestAlong = along;
        }
    };
    auto seed = end;
    double seedBound = std::numeric_limits<double>::infinity();
    for (auto it = begin; it != end; ++it) {
        const double far = glm::distance(p, it->centre) + it->radius;
        if (far < seedBound) seedBound = far, seed = it;
    }
    if (seed != end) searchPiece(*seed);
    for (auto it = begin; it != end; ++it)
        if (it != seed && glm::distance(p, it->centre) - it->radius <= best) searchPiece(*it);

    // Then the curve itself: the distance is least where (C(u) - p) . C'(u) = 0. Newton's method from
    // the chord's answer, kept inside a bracket around the neighbouring rows and halving it whenever a
    // step would leave it.
    const size_t lo = bestRow > 0 ? bestRow - 1 : 0;
    const size_t hi = std::min(bestRow + 2, samples_.size() - 1);
    double a = std::clamp(samples_[lo].u, uMin, uMax), b = std::clamp(samples_[hi].u, uMin, uMax);
    auto slope = [&](double u, double* curve) {
        const size_t i = std::min(static_cast<size_t>(std::max(u, 0.0)), pieces_.size() - 1);
        const double t = std::clamp(u - static_cast<double>(i), 0.0, 1.0);
        const Piece& q = pieces_[i];
        const dvec3 off = q.c0 + t * (q.c1 + t * (q.c2 + t * q.c3)) - p;
        const dvec3 d1 = q.c1 + t * (2.0 * q.c2 + t * 3.0 * q.c3);
        if (curve) *curve = glm::dot(d1, d1) + glm::dot(off, 2.0 * q.c2 + 6.0 * t * q.c3);
        return glm::dot(off, d1);
    };
    auto dist2 = [&](double u) {
        const dvec3 d = evaluate(u) - p;
        return glm::dot(d, d);
    };
    const double guess = std::clamp(
        samples_[bestRow].u + (samples_[bestRow + 1].u - samples_[bestRow].u) * bestAlong, uMin, uMax);
    double found;
    if (slope(a, nullptr) >= 0) {
        found = a;  // moving on from a only goes farther
    } else if (slope(b, nullptr) <= 0) {
        found = b;
    } else {
        double u = std::clamp(guess, a, b);
        for (int i = 0; i < 30; ++i) {
            double curve;
            const double g = slope(u, &curve);
            if (g < 0)
                a = u;
            else
                b = u;
            const double step = curve > 0 ? g / curve : b - a;
            if (std::abs(step) < 1e-10) break;  // about a nanometre on these pieces
            u = u - step > a && u - step < b ? u - step : 0.5 * (a + b);
        }
        found = u;
    }
    return dist2(found) <= dist2(guess) ? found : guess;
}

float Spline::nearestDistance(const vec3& point) const {
    const double u = nearestParameter(dvec3(point), 0, samples_.size() - 1, 0.0, samples_.back().u);
    return static_cast<float>(distanceAtParameter(u));
}

float Spline::nearestDistance(const vec3& point, float from, float to) const {
    if (std::isnan(from)) from = 0;
    if (std::isnan(to)) to = static_cast<float>(length_);
    if (from > to) std::swap(from, to);
    const double u0 = parameterAt(from), u1 = parameterAt(to);
    const size_t first = rowAtParameter(u0);
    const size_t last = std::min(rowAtParameter(u1) + 1, samples_.size() - 1);
    const double u = nearestParameter(dvec3(point), first, last, u0, u1);
    const double lo = std::clamp(static_cast<double>(from), 0.0, length_);
    const double hi = std::clamp(static_cast<double>(to), 0.0, length_);
    return static_cast<float>(std::clamp(distanceAtParameter(u), lo, hi));
}

}  // namespace gg
