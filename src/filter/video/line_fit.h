// The least-squares line through a set of points, kept as running sums.
#pragma once

#include <optional>

struct FittedLine {
    double slope = 0;
    double intercept = 0;
};

class LineFit {
public:
    void Add(double x, double y) {
        sumX += x;
        sumXX += x * x;
        sumY += y;
        sumXY += x * y;
    }

    // The caller counts the points, so a point at the origin need not be added. Empty when all have the same x.
    std::optional<FittedLine> Solve(double points) const {
        constexpr double kLeastDeterminant = 1e-8;
        const double determinant = sumXX * points - sumX * sumX;
        if (determinant < kLeastDeterminant) return std::nullopt;
        return FittedLine{(sumXY * points - sumX * sumY) / determinant, (sumY * sumXX - sumXY * sumX) / determinant};
    }

private:
    double sumX = 0;
    double sumXX = 0;
    double sumY = 0;
    double sumXY = 0;
};
