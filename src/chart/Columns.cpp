#include "chart/Columns.h"

#include <algorithm>

void ComputeIndexRange(const double* x, int nbPts, double offsetX, double width, int& indiceMin,
                       int& indiceMax)
{
    indiceMin = 0;
    indiceMax = nbPts - 1;
    if (nbPts <= 0)
        return;
    const double end = static_cast<double>(static_cast<long double>(offsetX) + width);
    int i = 0;
    while (i < indiceMax && !(x[i] >= offsetX))
        ++i;
    if (i > 0)
        indiceMin = i - 1;
    // Every sample before i lies below offsetX, so none of them reaches the end unless the end
    // lies below offsetX too: then the second scan must start again from 0.
    int j = end < offsetX ? 0 : i;
    while (j < indiceMax && !(x[j] >= end))
        ++j;
    indiceMax = j;
}

void BuildColumns(const double* x, const double* y, int indiceMin, int indiceMax,
                  const TColumnScale& scale, std::vector<CHART2D_TColumn>& columns)
{
    columns.clear();
    if (indiceMax < indiceMin)
        return;
    const int bottomEdge = scale.WY + scale.WH;  // where a column's running minimum starts
    const int topEdge = scale.WY;                // and its running maximum
    CHART2D_TColumn open;
    open.IndiceMin = indiceMin;
    int top = bottomEdge, bottom = topEdge;
    int i = indiceMin;
    int a = scale.ColumnOf(x[i]);
    for (; i <= indiceMax - 1; ++i) {
        const int b = scale.ColumnOf(x[i + 1]);
        const int row = scale.RowOf(y[i]);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        if (a != b) {
            open.Min = top;
            open.Max = bottom;
            open.Average = (top + bottom) / 2;
            open.Abscisse = a;
            open.IndiceMax = i;
            open.IndiceAverage = static_cast<int>((std::int64_t{open.IndiceMin} + i) / 2);
            columns.push_back(open);
            open = CHART2D_TColumn{};
            open.IndiceMin = i + 1;
            top = bottomEdge;
            bottom = topEdge;
        }
        a = b;
    }
    const int row = scale.RowOf(y[i]);
    open.Min = std::min(top, row);
    open.Max = std::max(bottom, row);
    open.IndiceMax = i;
    open.Abscisse = a;  // x(i), carried over from the last step
    columns.push_back(open);
}
